// The syntax checker's grammar: the third-edition program grammar, written so that an LALR(1)
// construction accepts it with conflicts resolved by shifting (the dangling `else`, a named
// `function` at the head of a source element) and, where a statement and an expression may both
// start with `{`, in favour of the statement.
//
// Only the tables generated from this file are used (see vscriptgrammar.cpp); the parser function
// bison writes beside them is never called. Token codes are fixed: the checker lexer returns them
// directly and error messages spell them from VScriptGrammar::spell.

%define api.prefix {vscriptchecker_}
%define lr.type lalr
%define lr.default-reduction most

// Conflicts, resolved as intended (the build tells bison not to warn about them; the checker's
// tests pin each outcome): shifts for the dangling `else`, for `function NAME (` at the head of a
// source element (a declaration) and for `NAME :` after `{` at the head of a statement (a label);
// and `{ }` at the head of a statement is an empty block, because the block's rule comes first.

%code {
static int vscriptchecker_lex(void) { return 0; }
static void vscriptchecker_error(const char *) {}
}

%token T_AND 1
%token T_AND_AND 2
%token T_AND_EQ 3
%token T_BREAK 4
%token T_CASE 5
%token T_CATCH 6
%token T_COLON 7
%token T_COMMA 8
%token T_CONTINUE 9
%token T_DEFAULT 10
%token T_DELETE 11
%token T_DIVIDE 12
%token T_DIVIDE_EQ 13
%token T_DO 14
%token T_DOT 15
%token T_ELSE 16
%token T_EQ 17
%token T_EQ_EQ 18
%token T_EQ_EQ_EQ 19
%token T_FINALLY 20
%token T_FOR 21
%token T_FUNCTION 22
%token T_GE 23
%token T_GT 24
%token T_GT_GT 25
%token T_GT_GT_EQ 26
%token T_GT_GT_GT 27
%token T_GT_GT_GT_EQ 28
%token T_IDENTIFIER 29
%token T_IF 30
%token T_IN 31
%token T_INSTANCEOF 32
%token T_LBRACE 33
%token T_LBRACKET 34
%token T_LE 35
%token T_LPAREN 36
%token T_LT 37
%token T_LT_LT 38
%token T_LT_LT_EQ 39
%token T_MINUS 40
%token T_MINUS_EQ 41
%token T_MINUS_MINUS 42
%token T_NEW 43
%token T_NOT 44
%token T_NOT_EQ 45
%token T_NOT_EQ_EQ 46
%token T_NUMERIC_LITERAL 47
%token T_OR 48
%token T_OR_EQ 49
%token T_OR_OR 50
%token T_PLUS 51
%token T_PLUS_EQ 52
%token T_PLUS_PLUS 53
%token T_QUESTION 54
%token T_RBRACE 55
%token T_RBRACKET 56
%token T_REMAINDER 57
%token T_REMAINDER_EQ 58
%token T_RETURN 59
%token T_RPAREN 60
%token T_SEMICOLON 61
%token T_AUTOMATIC_SEMICOLON 62
%token T_STAR 63
%token T_STAR_EQ 64
%token T_STRING_LITERAL 65
%token T_SWITCH 66
%token T_THIS 67
%token T_THROW 68
%token T_TILDE 69
%token T_TRY 70
%token T_TYPEOF 71
%token T_VAR 72
%token T_VOID 73
%token T_WHILE 74
%token T_WITH 75
%token T_XOR 76
%token T_XOR_EQ 77
%token T_NULL 78
%token T_TRUE 79
%token T_FALSE 80
%token T_CONST 81
%token T_DEBUGGER 82
%token T_RESERVED_WORD 83

%start Program

%%

Program: SourceElements ;

SourceElements: SourceElement | SourceElements SourceElement ;

SourceElement: Statement | FunctionDeclaration ;

FunctionDeclaration:
    T_FUNCTION T_IDENTIFIER T_LPAREN FormalParameterListOpt T_RPAREN T_LBRACE FunctionBodyOpt T_RBRACE ;

FunctionExpression:
    T_FUNCTION IdentifierOpt T_LPAREN FormalParameterListOpt T_RPAREN T_LBRACE FunctionBodyOpt T_RBRACE ;

IdentifierOpt: %empty | T_IDENTIFIER ;

FormalParameterListOpt: %empty | FormalParameterList ;

FormalParameterList: T_IDENTIFIER | FormalParameterList T_COMMA T_IDENTIFIER ;

FunctionBodyOpt: %empty | FunctionBody ;

FunctionBody: SourceElements ;

Statement:
    Block
  | VariableStatement
  | EmptyStatement
  | ExpressionStatement
  | IfStatement
  | IterationStatement
  | ContinueStatement
  | BreakStatement
  | ReturnStatement
  | WithStatement
  | LabelledStatement
  | SwitchStatement
  | ThrowStatement
  | TryStatement
  | DebuggerStatement
  ;

Block: T_LBRACE StatementListOpt T_RBRACE ;

StatementListOpt: %empty | StatementList ;

StatementList: Statement | StatementList Statement ;

AutomaticOrExplicitSemicolon: T_SEMICOLON | T_AUTOMATIC_SEMICOLON ;

VariableStatement: VariableDeclarationKind VariableDeclarationList AutomaticOrExplicitSemicolon ;

VariableDeclarationKind: T_CONST | T_VAR ;

VariableDeclarationList:
    VariableDeclaration
  | VariableDeclarationList T_COMMA VariableDeclaration
  ;

VariableDeclarationListNotIn:
    VariableDeclarationNotIn
  | VariableDeclarationListNotIn T_COMMA VariableDeclarationNotIn
  ;

VariableDeclaration: T_IDENTIFIER InitialiserOpt ;

VariableDeclarationNotIn: T_IDENTIFIER InitialiserNotInOpt ;

InitialiserOpt: %empty | Initialiser ;

Initialiser: T_EQ AssignmentExpression ;

InitialiserNotInOpt: %empty | InitialiserNotIn ;

InitialiserNotIn: T_EQ AssignmentExpressionNotIn ;

EmptyStatement: T_SEMICOLON ;

ExpressionStatement: Expression AutomaticOrExplicitSemicolon ;

IfStatement:
    T_IF T_LPAREN Expression T_RPAREN Statement T_ELSE Statement
  | T_IF T_LPAREN Expression T_RPAREN Statement
  ;

IterationStatement:
    T_DO Statement T_WHILE T_LPAREN Expression T_RPAREN AutomaticOrExplicitSemicolon
  | T_WHILE T_LPAREN Expression T_RPAREN Statement
  | T_FOR T_LPAREN ExpressionNotInOpt T_SEMICOLON ExpressionOpt T_SEMICOLON ExpressionOpt T_RPAREN Statement
  | T_FOR T_LPAREN T_VAR VariableDeclarationListNotIn T_SEMICOLON ExpressionOpt T_SEMICOLON ExpressionOpt T_RPAREN Statement
  | T_FOR T_LPAREN LeftHandSideExpression T_IN Expression T_RPAREN Statement
  | T_FOR T_LPAREN T_VAR VariableDeclarationNotIn T_IN Expression T_RPAREN Statement
  ;

ContinueStatement:
    T_CONTINUE AutomaticOrExplicitSemicolon
  | T_CONTINUE T_IDENTIFIER AutomaticOrExplicitSemicolon
  ;

BreakStatement:
    T_BREAK AutomaticOrExplicitSemicolon
  | T_BREAK T_IDENTIFIER AutomaticOrExplicitSemicolon
  ;

ReturnStatement: T_RETURN ExpressionOpt AutomaticOrExplicitSemicolon ;

WithStatement: T_WITH T_LPAREN Expression T_RPAREN Statement ;

SwitchStatement: T_SWITCH T_LPAREN Expression T_RPAREN CaseBlock ;

CaseBlock:
    T_LBRACE CaseClausesOpt T_RBRACE
  | T_LBRACE CaseClausesOpt DefaultClause CaseClausesOpt T_RBRACE
  ;

CaseClausesOpt: %empty | CaseClauses ;

CaseClauses: CaseClause | CaseClauses CaseClause ;

CaseClause: T_CASE Expression T_COLON StatementListOpt ;

DefaultClause: T_DEFAULT T_COLON StatementListOpt ;

LabelledStatement: T_IDENTIFIER T_COLON Statement ;

ThrowStatement: T_THROW Expression AutomaticOrExplicitSemicolon ;

TryStatement:
    T_TRY Block Catch
  | T_TRY Block Finally
  | T_TRY Block Catch Finally
  ;

Catch: T_CATCH T_LPAREN T_IDENTIFIER T_RPAREN Block ;

Finally: T_FINALLY Block ;

DebuggerStatement: T_DEBUGGER AutomaticOrExplicitSemicolon ;

ExpressionOpt: %empty | Expression ;

ExpressionNotInOpt: %empty | ExpressionNotIn ;

Expression: AssignmentExpression | Expression T_COMMA AssignmentExpression ;

ExpressionNotIn: AssignmentExpressionNotIn | ExpressionNotIn T_COMMA AssignmentExpressionNotIn ;

AssignmentExpression:
    ConditionalExpression
  | LeftHandSideExpression AssignmentOperator AssignmentExpression
  ;

AssignmentExpressionNotIn:
    ConditionalExpressionNotIn
  | LeftHandSideExpression AssignmentOperator AssignmentExpressionNotIn
  ;

AssignmentOperator:
    T_EQ | T_STAR_EQ | T_DIVIDE_EQ | T_REMAINDER_EQ | T_PLUS_EQ | T_MINUS_EQ
  | T_LT_LT_EQ | T_GT_GT_EQ | T_GT_GT_GT_EQ | T_AND_EQ | T_XOR_EQ | T_OR_EQ
  ;

ConditionalExpression:
    LogicalORExpression
  | LogicalORExpression T_QUESTION AssignmentExpression T_COLON AssignmentExpression
  ;

ConditionalExpressionNotIn:
    LogicalORExpressionNotIn
  | LogicalORExpressionNotIn T_QUESTION AssignmentExpression T_COLON AssignmentExpressionNotIn
  ;

LogicalORExpression: LogicalANDExpression | LogicalORExpression T_OR_OR LogicalANDExpression ;

LogicalORExpressionNotIn:
    LogicalANDExpressionNotIn
  | LogicalORExpressionNotIn T_OR_OR LogicalANDExpressionNotIn
  ;

LogicalANDExpression: BitwiseORExpression | LogicalANDExpression T_AND_AND BitwiseORExpression ;

LogicalANDExpressionNotIn:
    BitwiseORExpressionNotIn
  | LogicalANDExpressionNotIn T_AND_AND BitwiseORExpressionNotIn
  ;

BitwiseORExpression: BitwiseXORExpression | BitwiseORExpression T_OR BitwiseXORExpression ;

BitwiseORExpressionNotIn:
    BitwiseXORExpressionNotIn
  | BitwiseORExpressionNotIn T_OR BitwiseXORExpressionNotIn
  ;

BitwiseXORExpression: BitwiseANDExpression | BitwiseXORExpression T_XOR BitwiseANDExpression ;

BitwiseXORExpressionNotIn:
    BitwiseANDExpressionNotIn
  | BitwiseXORExpressionNotIn T_XOR BitwiseANDExpressionNotIn
  ;

BitwiseANDExpression: EqualityExpression | BitwiseANDExpression T_AND EqualityExpression ;

BitwiseANDExpressionNotIn:
    EqualityExpressionNotIn
  | BitwiseANDExpressionNotIn T_AND EqualityExpressionNotIn
  ;

EqualityOperator: T_EQ_EQ | T_NOT_EQ | T_EQ_EQ_EQ | T_NOT_EQ_EQ ;

EqualityExpression: RelationalExpression | EqualityExpression EqualityOperator RelationalExpression ;

EqualityExpressionNotIn:
    RelationalExpressionNotIn
  | EqualityExpressionNotIn EqualityOperator RelationalExpressionNotIn
  ;

RelationalOperatorNotIn: T_LT | T_GT | T_LE | T_GE | T_INSTANCEOF ;

RelationalExpression:
    ShiftExpression
  | RelationalExpression RelationalOperatorNotIn ShiftExpression
  | RelationalExpression T_IN ShiftExpression
  ;

RelationalExpressionNotIn:
    ShiftExpression
  | RelationalExpressionNotIn RelationalOperatorNotIn ShiftExpression
  ;

ShiftExpression:
    AdditiveExpression
  | ShiftExpression T_LT_LT AdditiveExpression
  | ShiftExpression T_GT_GT AdditiveExpression
  | ShiftExpression T_GT_GT_GT AdditiveExpression
  ;

AdditiveExpression:
    MultiplicativeExpression
  | AdditiveExpression T_PLUS MultiplicativeExpression
  | AdditiveExpression T_MINUS MultiplicativeExpression
  ;

MultiplicativeExpression:
    UnaryExpression
  | MultiplicativeExpression T_STAR UnaryExpression
  | MultiplicativeExpression T_DIVIDE UnaryExpression
  | MultiplicativeExpression T_REMAINDER UnaryExpression
  ;

UnaryExpression:
    PostfixExpression
  | T_DELETE UnaryExpression
  | T_VOID UnaryExpression
  | T_TYPEOF UnaryExpression
  | T_PLUS_PLUS UnaryExpression
  | T_MINUS_MINUS UnaryExpression
  | T_PLUS UnaryExpression
  | T_MINUS UnaryExpression
  | T_TILDE UnaryExpression
  | T_NOT UnaryExpression
  ;

PostfixExpression:
    LeftHandSideExpression
  | LeftHandSideExpression T_PLUS_PLUS
  | LeftHandSideExpression T_MINUS_MINUS
  ;

LeftHandSideExpression: NewExpression | CallExpression ;

NewExpression: MemberExpression | T_NEW NewExpression ;

CallExpression:
    MemberExpression Arguments
  | CallExpression Arguments
  | CallExpression T_LBRACKET Expression T_RBRACKET
  | CallExpression T_DOT PropertyIdentifier
  ;

MemberExpression:
    PrimaryExpression
  | FunctionExpression
  | MemberExpression T_LBRACKET Expression T_RBRACKET
  | MemberExpression T_DOT PropertyIdentifier
  | T_NEW MemberExpression Arguments
  ;

Arguments: T_LPAREN T_RPAREN | T_LPAREN ArgumentList T_RPAREN ;

ArgumentList: AssignmentExpression | ArgumentList T_COMMA AssignmentExpression ;

PrimaryExpression:
    T_THIS
  | T_IDENTIFIER
  | T_NULL
  | T_TRUE
  | T_FALSE
  | T_NUMERIC_LITERAL
  | T_STRING_LITERAL
  | RegularExpressionStart
  | RegularExpressionStartWithEquals
  | T_LBRACKET ElisionOpt T_RBRACKET
  | T_LBRACKET ElementList T_RBRACKET
  | T_LBRACKET ElementList T_COMMA ElisionOpt T_RBRACKET
  | T_LBRACE PropertyNameAndValueListOpt T_RBRACE
  | T_LBRACE PropertyNameAndValueList T_COMMA T_RBRACE
  | T_LPAREN Expression T_RPAREN
  ;

// The two rules whose reduction makes the driver scan a regular-expression body.
RegularExpressionStart: T_DIVIDE ;

RegularExpressionStartWithEquals: T_DIVIDE_EQ ;

ElementList:
    ElisionOpt AssignmentExpression
  | ElementList T_COMMA ElisionOpt AssignmentExpression
  ;

ElisionOpt: %empty | Elision ;

Elision: T_COMMA | Elision T_COMMA ;

PropertyNameAndValueListOpt: %empty | PropertyNameAndValueList ;

PropertyNameAndValueList:
    PropertyName T_COLON AssignmentExpression
  | PropertyNameAndValueList T_COMMA PropertyName T_COLON AssignmentExpression
  ;

PropertyName: T_IDENTIFIER | T_STRING_LITERAL | T_NUMERIC_LITERAL | ReservedIdentifier ;

PropertyIdentifier: T_IDENTIFIER | ReservedIdentifier ;

ReservedIdentifier:
    T_BREAK | T_CASE | T_CATCH | T_CONST | T_CONTINUE | T_DEBUGGER | T_DEFAULT | T_DELETE | T_DO
  | T_ELSE | T_FALSE | T_FINALLY | T_FOR | T_FUNCTION | T_IF | T_IN | T_INSTANCEOF | T_NEW | T_NULL
  | T_RETURN | T_SWITCH | T_THIS | T_THROW | T_TRUE | T_TRY | T_TYPEOF | T_VAR | T_VOID | T_WHILE
  | T_WITH | T_RESERVED_WORD
  ;

%%
