#pragma once

namespace CLI {
class Validator;
}

// Checks on an option's text before it is converted. Whole numbers are taken
// in decimal only: the parser's own conversion would also read "010" as octal
// and "0x10" as hexadecimal, and wrap "-1" into a huge unsigned value.
const CLI::Validator& WholeNumber();          // optional '-', then digits
const CLI::Validator& UnsignedWholeNumber();  // digits only
