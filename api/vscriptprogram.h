#ifndef VSCRIPTPROGRAM_H
#define VSCRIPTPROGRAM_H

/// \class VScriptProgram vscriptprogram.h
///
/// VScriptProgram: a source text with its file name and first line, compiled once per engine and
/// evaluated any number of times (VScriptEngine::evaluate(const VScriptProgram &)). Handles share
/// one reference-counted record. Evaluating it in another engine compiles it again there; when its
/// engine is destroyed the program keeps its text and can be evaluated by another engine.

#include "vscriptglobal.h"

#include <vstring.h>

class VScriptProgramPrivate;

class VSCRIPT_EXPORT VScriptProgram {
public:
    /// The null program.
    VScriptProgram();
    /// A program of `sourceCode`, whose messages name `fileName` and count lines from
    /// `firstLineNumber`; it is compiled when an engine first evaluates it.
    VScriptProgram(const VString &sourceCode, const VString fileName = VString(), int firstLineNumber = 1);
    ///@{
    /// Another handle to the same record.
    VScriptProgram(const VScriptProgram &other);
    VScriptProgram &operator=(const VScriptProgram &other);
    ///@}
    ~VScriptProgram();

    /// True for the program made by the default constructor.
    bool isNull() const;

    ///@{
    /// Null strings and -1 for the null program.
    VString sourceCode() const;
    VString fileName() const;
    int firstLineNumber() const;
    ///@}

    ///@{
    /// The same record, or the same text, file name and first line.
    bool operator==(const VScriptProgram &other) const;
    bool operator!=(const VScriptProgram &other) const { return !(*this == other); }
    ///@}

private:
    VScriptProgramPrivate *d_ptr;

    friend class VScriptProgramPrivate;
};

#endif // VSCRIPTPROGRAM_H
