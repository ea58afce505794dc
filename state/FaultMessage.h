#pragma once
// The message a user sees when a command ends on a fault (an exception caught where a command, a
// reload or a drawing runs). The library's or the exception's own text is English and names
// internals; it never reaches the user.

#include <QString>

#include <exception>

namespace ostrel {

// A Chinese sentence that says what kind of fault ended the work: memory ran out, a table was read
// outside its size, or another fault of the program.
QString faultMessage(const std::exception& fault);

} // namespace ostrel
