// Number texts of the program: fixed decimals with trailing zeros trimmed, and printf
// formats whose "^" stands for the status-text precision. Both ignore the C locale.
#pragma once
#include <cstddef>
#include <string>

constexpr int kFormatNumberMax = 63;

// Fixed-point text with the given decimals, trailing zeros trimmed to one digit after the
// point ("2.0", "1.5", "-0.25"). Values whose fixed text would pass 63 characters come out
// in exponent form. Negative decimals count as 0.
std::string FormatNumber(double value, int decimals);
// The same text copied into out (cut to outSize - 1 characters); returns out.
const char* FormatNumber(double value, int decimals, char* out, size_t outSize);

// printf into out after every "^" that directly follows a "." in the format has become the
// status-text precision (clamped to 0..9). A format of more than 127 characters is refused:
// out becomes empty. Returns out.
// (No printf format attribute: the compiler would take "^" for a bad conversion.)
const char* FormatPrecision(char* out, size_t outSize, const char* format, ...);
