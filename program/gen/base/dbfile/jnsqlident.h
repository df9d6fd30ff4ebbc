// The identifier rule of the SQL dialects the database generators write for: the reserved
// words of each dialect (tables/sqlreserved.txt, compiled in), which are written in double
// quotes, and the characters that no name may carry into a statement.
#pragma once

#include <string>

// Whether the word, compared without case, is reserved in a dialect that scripts of the SQL
// flavour may run on.
int fJnSQLReserved(const std::string& strWord, int iFlavor);
// The name as it is written: each part of an owner-qualified name that is a reserved word in
// double quotes, the other parts as they are.
std::string JnSQLQuoted(const std::string& strName, int iFlavor);
// The name without the quotes JnSQLQuoted put around its parts.
std::string JnSQLUnquoted(const std::string& strName);
// Whether the text holds what could end a statement or open a literal, a quoted name or a
// comment in it: a control character (below 32, or 127), an apostrophe, a double quote, a
// back quote, a bracket, ";", "--" or "/*".
int fJnSQLBreaksStatement(const std::string& str);

// The text of the word lists; the generated source of the build gives it.
extern const char* const kpszJnSQLReservedWords;
