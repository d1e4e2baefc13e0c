// Locale-free number text for the post-processor reader and the NC writer.
#pragma once

// Writes value with as many decimals as its fraction needs, at most maxDecimals and at
// least one ("2.0", "0.5", "0.1235"). out must hold POST_NUMBER_MAX characters.
enum { POST_NUMBER_MAX = 400 };
const char* PostFormatNumber(double value, int maxDecimals, char* out);
// value in decimal digits, a minus sign before a negative one ("%lld" without the locale).
const char* PostFormatInteger(long long value, char* out);
// value with exactly the given decimals ("%.*f" without the locale); "0.0" if not finite.
const char* PostFormatFixed(double value, int decimals, char* out);

// Reads a decimal number at text (leading blanks and tabs skipped, optional sign); the
// number ends at the first character that cannot continue it. Anything that is not a
// finite decimal number gives 0 and a result of 0; a number gives 1.
int PostParseNumber(const char* text, double* value);

// A double truncated towards zero into an int, clamped to the int range (NaN gives 0).
int PostTruncToInt(double value);
