#pragma once
#include <string>
#include <string_view>

// Reads escapes the way regular-expression escapes are read: \n \t \r \f \v \a \e, \b
// (backspace), \\, \uXXXX (a UTF-16 unit; a surrogate pair joins into one character), \xXX,
// octal \0 to \377, \cX (a control character) and an escaped non-word character as itself.
// Leniently: an escape that is not valid stays as it is. Text is UTF-8.
std::string RegexUnescape(std::string_view text);
