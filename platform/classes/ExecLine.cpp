// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExecLine.h"

#include <string_view>
#include <utility>

namespace virlo {

namespace {

// Only space, tab and line feed separate words.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n';
}

// Characters an argument may not hold outside quotes, and those a backslash escapes inside them.
constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
// Each character here is also in kReserved, so an argument that holds one is always written in
// quotes, where the backslash Text adds is read back.
constexpr std::string_view kEscapedInQuotes = "\"`$\\";

bool IsFileCode(char code)
{
    return std::string_view("fuFU1").find(code) != std::string_view::npos;
}

// The words of a line with their quoting undone; nothing for an unclosed quote or a backslash at
// the very end.
std::optional<std::vector<std::string>> Unquoted(const std::string& line)
{
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (IsBlank(c)) {
            if (inWord)
                words.push_back(std::exchange(word, {}));
            inWord = false;
            continue;
        }
        // Any non-blank character, even an opening quote, starts a word, so "" gives an empty word
        // and adjacent parts join: a"b c"'d' gives the one word ab cd.
        inWord = true;
        if (c == '"') {
            for (++i;; ++i) {
                if (i >= line.size())
                    return std::nullopt;
                if (line[i] == '"')
                    break;
                // A backslash before any other character is kept together with that character, so
                // "a\b" stays a\b.
                if (line[i] == '\\' && i + 1 < line.size() && kEscapedInQuotes.find(line[i + 1]) != std::string_view::npos)
                    ++i;
                word += line[i];
            }
        } else if (c == '\'') {
            const size_t close = line.find('\'', i + 1);
            if (close == std::string::npos)
                return std::nullopt;
            word.append(line, i + 1, close - i - 1);
            i = close;
        } else if (c == '\\') {
            // Outside quotes the backslash takes the next character as it is; with none left the
            // line is invalid.
            if (++i >= line.size())
                return std::nullopt;
            word += line[i];
        } else {
            word += c;
        }
    }
    if (inWord)
        words.push_back(std::move(word));
    return words;
}

} // namespace

// Merges into a preceding literal piece and skips empty text, so a literal run stays one piece and
// no empty piece appears: "ab%fc" becomes {ab}{%f}{c}. This is what lets Program read the whole
// program from the first piece alone.
void ExecLine::AppendText(Argument& argument, const std::string& text)
{
    if (text.empty())
        return;
    if (!argument.empty() && argument.back().code == 0)
        argument.back().text += text;
    else
        argument.push_back({0, text});
}

bool ExecLine::IsLiteral(const Argument& argument)
{
    for (const Piece& piece : argument)
        if (piece.code != 0)
            return false;
    return true;
}

std::optional<ExecLine::Argument> ExecLine::ArgumentOf(const std::string& unquoted, bool& dropped)
{
    Argument argument;
    bool deprecated = false;
    for (size_t i = 0; i < unquoted.size(); ++i) {
        if (unquoted[i] != '%') {
            AppendText(argument, std::string(1, unquoted[i]));
            continue;
        }
        // A "%" with nothing after it makes the argument invalid.
        if (++i >= unquoted.size())
            return std::nullopt;
        switch (const char code = unquoted[i]) {
        case '%':
            AppendText(argument, "%");
            break;
        case 'f': case 'u': case '1': case 'c': case 'k':
            argument.push_back({code, {}});
            break;
        case 'F': case 'U': case 'i':
            // The unquoted word must be exactly the two characters of the code, so "--files=%F" is
            // rejected.
            if (unquoted.size() != 2)
                return std::nullopt;
            argument.push_back({code, {}});
            break;
        case 'd': case 'D': case 'n': case 'N': case 'v': case 'm':
            deprecated = true;
            break;
        default:
            return std::nullopt;
        }
    }
    // Only an argument that held a deprecated code and nothing else disappears: "%d" is dropped,
    // "--dir=%d" stays as "--dir=", and an empty word from "" stays as an empty argument.
    dropped = deprecated && argument.empty();
    return argument;
}

std::optional<ExecLine> ExecLine::Parse(const std::string& line)
{
    const std::optional<std::vector<std::string>> words = Unquoted(line);
    if (!words)
        return std::nullopt;
    ExecLine result;
    for (const std::string& word : *words) {
        bool dropped = false;
        std::optional<Argument> argument = ArgumentOf(word, dropped);
        if (!argument)
            return std::nullopt;
        if (!dropped)
            result.arguments_.push_back(std::move(*argument));
    }
    // A literal argument is a single merged piece, or no piece for an empty word, whose empty
    // program the next check rejects.
    if (result.arguments_.empty() || !IsLiteral(result.arguments_.front()))
        return std::nullopt;
    const std::string& program = result.Program();
    if (program.empty() || program.find('=') != std::string::npos)
        return std::nullopt;
    return result;
}

const std::string& ExecLine::Program() const
{
    // A static empty string, so the reference returned when there is no program never dangles.
    static const std::string none;
    return arguments_.empty() || arguments_.front().empty() ? none : arguments_.front().front().text;
}

bool ExecLine::HasFileCode() const
{
    for (const Argument& argument : arguments_)
        for (const Piece& piece : argument)
            if (IsFileCode(piece.code))
                return true;
    return false;
}

std::vector<std::string> ExecLine::ArgumentsFor(const std::string& file, const EntryFields& entry) const
{
    // Filling the entry fields first leaves only file codes, and each becomes `file`: "viewer %1"
    // with "/tmp/a b" gives viewer and /tmp/a b as two arguments, and so does a plain "viewer".
    const ExecLine filled = WithEntryFields(entry);
    std::vector<std::string> arguments;
    for (const Argument& argument : filled.arguments_) {
        std::string text;
        for (const Piece& piece : argument)
            text += piece.code == 0 ? piece.text : file;
        arguments.push_back(std::move(text));
    }
    // Asked of the unfilled line, which holds the same file codes as the filled one.
    if (!HasFileCode())
        arguments.push_back(file);
    return arguments;
}

ExecLine ExecLine::WithEntryFields(const EntryFields& entry) const
{
    ExecLine filled;
    for (const Argument& argument : arguments_) {
        // Parse allows %i only as a whole argument, so it turns into the two arguments "--icon"
        // and the icon, or into none when the icon is empty.
        if (argument.size() == 1 && argument.front().code == 'i') {
            if (!entry.icon.empty())
                filled.arguments_.insert(filled.arguments_.end(), {{{0, "--icon"}}, {{0, entry.icon}}});
            continue;
        }
        Argument replaced;
        for (const Piece& piece : argument) {
            // Name and location go in through AppendText and merge with the text around them; an
            // empty name turns a lone "%c" into an empty argument that is kept.
            if (piece.code == 'c')
                AppendText(replaced, entry.name);
            else if (piece.code == 'k')
                AppendText(replaced, entry.location);
            else if (piece.code == 0)
                AppendText(replaced, piece.text);
            else
                replaced.push_back(piece);
        }
        filled.arguments_.push_back(std::move(replaced));
    }
    return filled;
}

std::string ExecLine::Text() const
{
    std::string line;
    for (const Argument& argument : arguments_) {
        if (!line.empty())
            line += ' ';
        bool quote = false;
        std::string body;
        for (const Piece& piece : argument) {
            if (piece.code != 0) {
                body += '%';
                body += piece.code;
                continue;
            }
            for (const char c : piece.text) {
                // Once any character of the argument is reserved the whole argument is quoted; an
                // empty argument is quoted too, so that it survives as "".
                quote = quote || kReserved.find(c) != std::string_view::npos;
                if (kEscapedInQuotes.find(c) != std::string_view::npos)
                    body += '\\';
                // "%" is doubled so that parsing reads it back as text and not as a field code:
                // "50%" is written 50%%.
                body += c == '%' ? "%%" : std::string(1, c);
            }
        }
        if (quote || body.empty())
            line += '"' + body + '"';
        else
            line += body; // no character here needed the backslash added above
    }
    return line;
}

std::string ExecLine::Quoted(const std::string& text)
{
    // "/usr/bin/gedit" comes back as it is; "/opt/My App/run" comes back in double quotes because
    // of the space.
    ExecLine line;
    line.arguments_.push_back({{0, text}});
    return line.Text();
}

} // namespace virlo
