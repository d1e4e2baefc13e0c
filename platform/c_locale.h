// printf and strtod under the "C" locale for the calling thread, whatever LC_NUMERIC says:
// the files and texts of the program always use a decimal point.
#pragma once
#include <cstdarg>
#include <cstddef>

int VFormatC(char* out, size_t size, const char* format, va_list args);
int FormatC(char* out, size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));
// end, when given, receives the first character after the number.
double ParseDoubleC(const char* text, char** end = nullptr);
