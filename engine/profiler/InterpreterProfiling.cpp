#include "InterpreterProfiling.h"

#include "CallFrame.h"
#include "CodeBlock.h"
#include "Executable.h"
#include "Interpreter.h"
#include "JSGlobalObject.h"
#include "ScopeChainNode.h"

namespace VS {
namespace InterpreterProfiling {

static ExecState *execFor(Register *frame)
{
    return Frame::scopeChain(frame)->globalObject->globalExec();
}

void ProfiledRun::start(Register *frame)
{
    // A non-null m_exec is what makes the destructor report an end; a run that began while nothing
    // was recording leaves it null.
    m_exec = execFor(frame);
    m_callee = Frame::callee(frame);
    if (m_callee) {
        Profiler::profiler()->willExecute(m_exec, JSValue(m_callee));
        return;
    }
    ScriptExecutable *executable = Frame::codeBlock(frame)->ownerExecutable();
    m_sourceURL = executable->sourceURL();
    m_lineNumber = executable->lineNo();
    Profiler::profiler()->willExecute(m_exec, m_sourceURL, m_lineNumber);
}

void ProfiledRun::end()
{
    if (m_callee)
        Profiler::profiler()->didExecute(m_exec, JSValue(m_callee));
    else
        Profiler::profiler()->didExecute(m_exec, m_sourceURL, m_lineNumber);
}

void reportFrameEnd(Register *frame)
{
    Profiler *profiler = Profiler::profiler();
    if (JSObject *callee = Frame::callee(frame)) {
        profiler->didExecute(execFor(frame), JSValue(callee));
        return;
    }
    ScriptExecutable *executable = Frame::codeBlock(frame)->ownerExecutable();
    profiler->didExecute(execFor(frame), executable->sourceURL(), executable->lineNo());
}

void reportFailedCall(const Interpreter &interpreter, Register *frame, unsigned bytecodeOffset)
{
    CodeBlock *codeBlock = Frame::codeBlock(frame);
    const std::vector<Instruction> &instructions = codeBlock->instructions();
    const Instruction *call = &instructions[bytecodeOffset];
    OpcodeID opcode = interpreter.getOpcodeID(call->opcode);
    if (opcode != op_call && opcode != op_call_possible_eval && opcode != op_construct) {
        // The read of "prototype" (8 words) just before a construction.
        size_t next = bytecodeOffset + 8;
        if (next >= instructions.size() || !interpreter.isOpcode(instructions[next].opcode) ||
            interpreter.getOpcodeID(instructions[next].opcode) != op_construct)
            return;
        call = &instructions[next];
    }
    int calleeRegister = static_cast<int>(call[2].operand);
    JSValue callee = calleeRegister >= firstConstantRegisterIndex
                         ? codeBlock->constantRegister(calleeRegister - firstConstantRegisterIndex)
                         : frame[calleeRegister].jsValue();
    Profiler::profiler()->didExecute(execFor(frame), callee);
}

} // namespace InterpreterProfiling
} // namespace VS
