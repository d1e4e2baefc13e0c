#include "cam/post_line_reader.h"

#include "cam/post_number.h"

#include <cctype>
#include <cstring>

void PostLineReaderInit(PostLineReader* reader, FILE* file)
{
    reader->file = file;
    reader->line[0] = '\0';
}

int PostReadLine(PostLineReader* reader)
{
    int len = 0;
    int c = EOF;
    while ((c = std::getc(reader->file)) != EOF) {
        if (c == '\n')
            break;
        if (c == '\r') {
            int next = std::getc(reader->file);
            if (next != '\n' && next != EOF)
                std::ungetc(next, reader->file);
            break;
        }
        if (c == '\0')
            continue;
        if (len == POST_LINE_MAX) {
            // The line goes on: this piece is full, the rest comes as the next line.
            std::ungetc(c, reader->file);
            break;
        }
        reader->line[len++] = (char)c;
    }
    reader->line[len] = '\0';
    return c != EOF || len > 0;
}

double PostValueNumber(const char* line)
{
    const char* colon = std::strchr(line, ':');
    double value = 0.0;
    if (colon)
        PostParseNumber(colon + 1, &value);
    return value;
}

int PostValueYesNo(const char* line)
{
    const char* p = std::strchr(line, ':');
    if (!p)
        return 0;
    ++p;
    while (*p == ' ')
        ++p;
    return std::toupper((unsigned char)*p) == 'Y';
}

void PostValueQuoted(const char* line, char* out)
{
    out[0] = '\0';
    const char* open = std::strchr(line, '"');
    if (!open)
        return;
    const char* close = std::strchr(open + 1, '"');
    size_t n = close ? (size_t)(close - open - 1) : std::strlen(open + 1);
    if (n > POST_LINE_MAX)
        n = POST_LINE_MAX;
    std::memcpy(out, open + 1, n);
    out[n] = '\0';
}
