#include "sft_source.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace {

const char* const kHeaderKeys[4] = {"face", "space_ratio", "char_spacing", "unused"};

struct Parser {
    SftFont& font;
    std::string& error;
    int line = 0;
    SftGlyph* glyph = nullptr;
    bool seen[4] = {false, false, false, false};   // face, space_ratio, char_spacing, unused

    bool Fail(const std::string& why)
    {
        error = "line " + std::to_string(line) + ": " + why;
        return false;
    }

    // Locale-free, and the whole token must be the number.
    static bool ToNumber(const std::string& token, double& out)
    {
        const char* first = token.data();
        const char* last = first + token.size();
        if (first != last && *first == '+')
            ++first;
        auto [end, ec] = std::from_chars(first, last, out);
        return ec == std::errc() && end == last && std::isfinite(out);
    }

    bool Numbers(const std::vector<std::string>& tokens, size_t count, double* out)
    {
        if (tokens.size() != count + 1)
            return Fail("\"" + tokens[0] + "\" takes " + std::to_string(count) + " number(s)");
        for (size_t k = 0; k < count; ++k)
            if (!ToNumber(tokens[k + 1], out[k]))
                return Fail("not a number: \"" + tokens[k + 1] + "\"");
        return true;
    }

    bool Header(const std::vector<std::string>& tokens, const std::string& rest)
    {
        int key = -1;
        for (int k = 0; k < 4; ++k)
            if (tokens[0] == kHeaderKeys[k])
                key = k;
        if (key < 0)
            return Fail("unknown statement \"" + tokens[0] + "\"");
        if (seen[key])
            return Fail("\"" + tokens[0] + "\" given twice");
        seen[key] = true;
        if (key == 0) {
            if (rest.empty())
                return Fail("\"face\" needs a name");
            font.face = rest;
            return true;
        }
        double* target[4] = {nullptr, &font.spaceRatio, &font.charSpacing, &font.unused};
        return Numbers(tokens, 1, target[key]);
    }

    bool Statement(const std::vector<std::string>& tokens, const std::string& rest)
    {
        const std::string& word = tokens[0];
        if (word == "glyph") {
            if (glyph)
                return Fail("\"glyph\" inside a glyph (missing \"end\")");
            double code;
            if (!Numbers(tokens, 1, &code))
                return false;
            if (code != std::floor(code) || code < 0 || code > 255)
                return Fail("a glyph code is a whole number from 0 to 255");
            font.glyphs.push_back(SftGlyph{int(code), line, {}});
            glyph = &font.glyphs.back();
            return true;
        }
        if (word == "end") {
            if (!glyph)
                return Fail("\"end\" outside a glyph");
            if (tokens.size() != 1)
                return Fail("\"end\" takes nothing");
            glyph = nullptr;
            return true;
        }
        if (word == "M" || word == "L" || word == "A") {
            if (!glyph)
                return Fail("\"" + word + "\" outside a glyph");
            SftInstruction ins{word[0], {0, 0, 0}, line};
            if (!Numbers(tokens, word == "A" ? 3 : 2, ins.v))
                return false;
            glyph->program.push_back(ins);
            return true;
        }
        if (glyph)
            return Fail("unknown instruction \"" + word + "\"");
        return Header(tokens, rest);
    }
};

std::string Trim(const std::string& s)
{
    const char* blanks = " \t\r";
    size_t a = s.find_first_not_of(blanks);
    if (a == std::string::npos)
        return std::string();
    return s.substr(a, s.find_last_not_of(blanks) - a + 1);
}

}  // namespace

bool SftParse(std::istream& in, SftFont& font, std::string& error)
{
    Parser p{font, error};
    std::string text;
    while (std::getline(in, text)) {
        ++p.line;
        text = Trim(text.substr(0, text.find('#')));
        if (text.empty())
            continue;
        std::istringstream words(text);
        std::vector<std::string> tokens;
        for (std::string w; words >> w;)
            tokens.push_back(w);
        if (!p.Statement(tokens, Trim(text.substr(tokens[0].size()))))
            return false;
    }
    if (p.glyph) {
        p.line = p.glyph->line;
        return p.Fail("glyph without \"end\"");
    }
    for (int k = 0; k < 4; ++k) {
        if (!p.seen[k]) {
            error = std::string("\"") + kHeaderKeys[k] + "\" is missing";
            return false;
        }
    }
    return true;
}
