#include "form_actions.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>

namespace form_actions {

const std::string_view kControlNames[kControlCount] = {
    "GroupBox1",  "UBtn",        "GBtn",        "lowTxt",  "highTxt",  "CalcBtn", "LowFld",
    "HighFld",    "StaticText4", "RandomFld",   "cTxt",    "Canvas1",  "Canvas2", "repsFld",
    "Rectangle1", "gText",       "StaticText5", "Canvas3", "ClearBtn", "uText",
};

namespace {

constexpr std::array<std::string_view, 3> kFieldNames{"low", "high", "count"};
constexpr std::array<std::string_view, 11> kKeyNames{
    "backspace", "tab", "return", "escape", "delete", "left", "right", "up", "down", "home", "end"};
constexpr std::array<std::string_view, 6> kEditNames{"ctrl+z",     "ctrl+x",     "ctrl+c",
                                                     "select-all", "menu-clear", "menu-undo"};

// The input's bytes, read front to back; an exhausted input reads as zeros.
class Bytes {
  public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool Empty() const { return at_ >= size_; }
    std::uint8_t Next() { return at_ < size_ ? data_[at_++] : 0; }
    std::string Take(std::size_t count) {
        count = std::min(count, size_ - std::min(at_, size_));
        std::string text(reinterpret_cast<const char*>(data_ + at_), count);
        at_ += count;
        return text;
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

bool IsScalar(char32_t ch) {
    return ch != 0 && ch <= 0x10FFFF && (ch < 0xD800 || ch > 0xDFFF);
}

// A character a keyboard can give: mostly ASCII, else any Unicode scalar value (no surrogate,
// no NUL). A lead byte below 0xC0 is the ASCII code (its low seven bits, NUL reading as '0');
// below 0xF0 two bytes follow with a code from the Basic Multilingual Plane; else three bytes
// with one from the planes above.
char32_t ReadChar(Bytes& in) {
    const std::uint8_t lead = in.Next();
    if (lead < 0xC0)
        return lead % 0x80 == 0 ? U'0' : char32_t{static_cast<char32_t>(lead % 0x80)};
    if (lead < 0xF0) {
        const char32_t hi = in.Next();
        const auto code = static_cast<char32_t>((hi << 8) | in.Next());
        if (code < 0x80 || (code >= 0xD800 && code <= 0xDFFF))
            return U'\u00e9';
        return code;
    }
    char32_t code = in.Next();
    code = (code << 8) | in.Next();
    code = (code << 8) | in.Next();
    return 0x10000 + code % 0x100000;
}

void WriteChar(std::vector<std::uint8_t>& out, char32_t ch) {
    if (ch < 0x80) {
        out.push_back(static_cast<std::uint8_t>(ch));
    } else if (ch <= 0xFFFF) {
        out.insert(out.end(), {0xC0, static_cast<std::uint8_t>(ch >> 8),
                               static_cast<std::uint8_t>(ch & 0xFF)});
    } else {
        const char32_t rest = ch - 0x10000;
        out.insert(out.end(), {0xF0, static_cast<std::uint8_t>(rest >> 16),
                               static_cast<std::uint8_t>((rest >> 8) & 0xFF),
                               static_cast<std::uint8_t>(rest & 0xFF)});
    }
}

Field FieldFrom(std::uint8_t byte) {
    return static_cast<Field>(byte % 3);
}

Action ReadAction(Bytes& in) {
    Action a;
    const int pick = in.Next() % 20;
    switch (pick) {
    case 0:
    case 1:
    case 2:
    case 3:
        a.kind = Kind::Type;
        a.field = FieldFrom(in.Next());
        a.ch = ReadChar(in);
        break;
    case 4:
        a.kind = Kind::Key;
        a.field = FieldFrom(in.Next());
        a.key = static_cast<Key>(in.Next() % kKeyNames.size());
        break;
    case 5:
    case 6:
        a.kind = Kind::Paste;
        a.field = FieldFrom(in.Next());
        a.flag = in.Next() & 1;
        a.text = in.Take(in.Next() % (kMaxPaste + 1));
        break;
    case 7:
        a.kind = Kind::Count;
        a.a = in.Next() % (kMaxCount + 1);
        break;
    case 8:
        a.kind = Kind::Bounds;
        a.a = in.Next() % kLowBelow;
        a.b = a.a + in.Next() % kSpanBelow;
        break;
    case 9:
        a.kind = Kind::Edit;
        a.field = FieldFrom(in.Next());
        a.edit = static_cast<Edit>(in.Next() % kEditNames.size());
        break;
    case 10:
    case 11:
        a.kind = Kind::Click;
        a.a = in.Next() % kControlCount;
        break;
    case 12:
        a.kind = Kind::Calculate;
        break;
    case 13:
        a.kind = Kind::LeaveAndReturn;
        break;
    case 14:
        a.kind = Kind::About;
        break;
    case 15:
        if (in.Next() & 1) {
            a.kind = Kind::AboutKey;
            a.ch = ReadChar(in);
        } else {
            a.kind = Kind::AboutPress;
            a.a = in.Next() % 300;
            a.b = in.Next() % 150;
        }
        break;
    case 16:
        a.kind = Kind::Pointer;
        a.flag = in.Next() & 1;
        break;
    case 17:
        a.kind = Kind::CopyOutput;
        break;
    case 18:
        a.kind = Kind::Choose;
        a.flag = in.Next() & 1;
        break;
    default:
        if (in.Next() % 8 == 0) {
            a.kind = Kind::Quit;
            a.flag = in.Next() & 1;
        } else {
            a.kind = Kind::Clear;
        }
        break;
    }
    return a;
}

std::uint8_t U8(int value) {
    return static_cast<std::uint8_t>(value);
}

} // namespace

std::vector<Action> Decode(const std::uint8_t* data, std::size_t size, std::size_t limit) {
    std::vector<Action> actions;
    Bytes in(data, size);
    while (actions.size() < limit && !in.Empty()) {
        actions.push_back(ReadAction(in));
        if (actions.back().kind == Kind::Quit)
            break; // nothing is left to act on
    }
    return actions;
}

std::vector<std::uint8_t> Encode(const std::vector<Action>& actions) {
    std::vector<std::uint8_t> out;
    for (const Action& a : actions) {
        const auto field = U8(static_cast<int>(a.field));
        switch (a.kind) {
        case Kind::Type:
            out.insert(out.end(), {0, field});
            WriteChar(out, a.ch);
            break;
        case Kind::Key:
            out.insert(out.end(), {4, field, U8(static_cast<int>(a.key))});
            break;
        case Kind::Paste:
            out.insert(out.end(), {5, field, U8(a.flag), U8(static_cast<int>(a.text.size()))});
            out.insert(out.end(), a.text.begin(), a.text.end());
            break;
        case Kind::Count:
            out.insert(out.end(), {7, U8(a.a)});
            break;
        case Kind::Bounds:
            out.insert(out.end(), {8, U8(a.a), U8(a.b - a.a)});
            break;
        case Kind::Edit:
            out.insert(out.end(), {9, field, U8(static_cast<int>(a.edit))});
            break;
        case Kind::Click:
            out.insert(out.end(), {10, U8(a.a)});
            break;
        case Kind::Calculate:
            out.push_back(12);
            break;
        case Kind::LeaveAndReturn:
            out.push_back(13);
            break;
        case Kind::About:
            out.push_back(14);
            break;
        case Kind::AboutKey:
            out.insert(out.end(), {15, 1});
            WriteChar(out, a.ch);
            break;
        case Kind::AboutPress:
            out.insert(out.end(), {15, 0, U8(a.a), U8(a.b)});
            break;
        case Kind::Pointer:
            out.insert(out.end(), {16, U8(a.flag)});
            break;
        case Kind::CopyOutput:
            out.push_back(17);
            break;
        case Kind::Choose:
            out.insert(out.end(), {18, U8(a.flag)});
            break;
        case Kind::Clear:
            out.insert(out.end(), {19, 1});
            break;
        case Kind::Quit:
            out.insert(out.end(), {19, 0, U8(a.flag)});
            break;
        }
    }
    return out;
}

// ---- the text form

namespace {

std::string CharText(char32_t ch) {
    if (ch > 0x20 && ch < 0x7f && ch != '\'' && ch != '\\')
        return std::string{'\'', static_cast<char>(ch), '\''};
    char hex[16];
    std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(ch));
    return hex;
}

std::string QuotedText(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7f && c != '"' && c != '\\') {
            out += c;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", b);
            out += hex;
        }
    }
    return out + "\"";
}

std::string_view FieldText(Field field) {
    return kFieldNames[static_cast<std::size_t>(field)];
}

} // namespace

std::string ToText(const Action& a) {
    std::string s;
    const auto join = [&s](std::initializer_list<std::string_view> parts) {
        for (std::string_view part : parts) {
            if (!s.empty())
                s += ' ';
            s += part;
        }
    };
    switch (a.kind) {
    case Kind::Type:
        join({"type", CharText(a.ch), "into", FieldText(a.field)});
        break;
    case Kind::Key:
        join({"key", kKeyNames[static_cast<std::size_t>(a.key)], "in", FieldText(a.field)});
        break;
    case Kind::Paste:
        join({"paste", QuotedText(a.text), "into", FieldText(a.field)});
        if (a.flag)
            join({"by", "menu"});
        break;
    case Kind::Count:
        join({"count", std::to_string(a.a)});
        break;
    case Kind::Bounds:
        join({"bounds", std::to_string(a.a), std::to_string(a.b)});
        break;
    case Kind::Edit:
        join({"edit", kEditNames[static_cast<std::size_t>(a.edit)], "on", FieldText(a.field)});
        break;
    case Kind::Click:
        join({"click", kControlNames[a.a]});
        break;
    case Kind::Calculate:
        join({"calculate"});
        break;
    case Kind::LeaveAndReturn:
        join({"leave-and-return"});
        break;
    case Kind::About:
        join({"about"});
        break;
    case Kind::AboutKey:
        join({"about-key", CharText(a.ch)});
        break;
    case Kind::AboutPress:
        join({"about-press", std::to_string(a.a), std::to_string(a.b)});
        break;
    case Kind::Pointer:
        join({"pointer", a.flag ? "enter" : "leave"});
        break;
    case Kind::CopyOutput:
        join({"copy-output"});
        break;
    case Kind::Choose:
        join({"choose", a.flag ? "gaussian" : "uniform"});
        break;
    case Kind::Clear:
        join({"clear"});
        break;
    case Kind::Quit:
        join({"quit", a.flag ? "ctrl+q" : "close"});
        break;
    }
    return s;
}

namespace {

// The words of a line; a quoted text ("...", with \xNN, \\ and \") or a quoted character
// ('c') is one word, kept with its quotes.
std::optional<std::vector<std::string>> Words(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        std::string word;
        if (line[i] == '"' || line[i] == '\'') {
            const char quote = line[i];
            word += line[i++];
            while (i < line.size() && line[i] != quote) {
                if (line[i] == '\\' && i + 1 < line.size())
                    word += line[i++];
                word += line[i++];
            }
            if (i >= line.size())
                return std::nullopt;
            word += line[i++];
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t')
                word += line[i++];
        }
        words.push_back(std::move(word));
    }
    return words;
}

std::optional<int> Number(std::string_view word, int low, int high) {
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

template <std::size_t N>
std::optional<std::size_t> IndexIn(const std::array<std::string_view, N>& names,
                                   std::string_view word) {
    const auto it = std::find(names.begin(), names.end(), word);
    if (it == names.end())
        return std::nullopt;
    return static_cast<std::size_t>(it - names.begin());
}

std::optional<char32_t> CharWord(std::string_view word) {
    if (word.size() == 3 && word.front() == '\'' && word.back() == '\'')
        return static_cast<char32_t>(static_cast<unsigned char>(word[1]));
    if (word.size() > 2 && word.substr(0, 2) == "U+") {
        unsigned value = 0;
        const auto [end, error] =
            std::from_chars(word.data() + 2, word.data() + word.size(), value, 16);
        if (error == std::errc() && end == word.data() + word.size() && IsScalar(value))
            return static_cast<char32_t>(value);
    }
    return std::nullopt;
}

std::optional<std::string> TextWord(std::string_view word) {
    if (word.size() < 2 || word.front() != '"' || word.back() != '"')
        return std::nullopt;
    std::string text;
    for (std::size_t i = 1; i + 1 < word.size(); ++i) {
        if (word[i] != '\\') {
            text += word[i];
            continue;
        }
        if (i + 2 < word.size() && (word[i + 1] == '\\' || word[i + 1] == '"')) {
            text += word[++i];
            continue;
        }
        unsigned value = 0;
        if (i + 4 >= word.size() || word[i + 1] != 'x')
            return std::nullopt;
        const auto [end, error] =
            std::from_chars(word.data() + i + 2, word.data() + i + 4, value, 16);
        if (error != std::errc() || end != word.data() + i + 4)
            return std::nullopt;
        text += static_cast<char>(value);
        i += 3;
    }
    if (text.size() > kMaxPaste)
        return std::nullopt;
    return text;
}

} // namespace

std::optional<Action> ParseLine(std::string_view line, std::string* error) {
    const auto fail = [error](std::string why) -> std::optional<Action> {
        if (error)
            *error = std::move(why);
        return std::nullopt;
    };
    const std::optional<std::vector<std::string>> parsed = Words(line);
    if (!parsed || parsed->empty())
        return fail("an unclosed quote or an empty line");
    const std::vector<std::string>& w = *parsed;
    const auto field = [&w](std::size_t at, std::string_view joiner) -> std::optional<Field> {
        if (w.size() <= at + 1 || w[at] != joiner)
            return std::nullopt;
        if (const auto i = IndexIn(kFieldNames, w[at + 1]))
            return static_cast<Field>(*i);
        return std::nullopt;
    };
    Action a;
    const std::string& verb = w[0];
    const auto plain = [&](Kind kind) -> std::optional<Action> {
        if (w.size() != 1)
            return fail("'" + verb + "' takes nothing more");
        a.kind = kind;
        return a;
    };
    if (verb == "type" && w.size() == 4) {
        const auto ch = CharWord(w[1]);
        const auto f = field(2, "into");
        if (!ch || !f)
            return fail("type 'C'|U+XXXX into low|high|count");
        return Action{.kind = Kind::Type, .field = *f, .ch = *ch};
    }
    if (verb == "key" && w.size() == 4) {
        const auto k = IndexIn(kKeyNames, w[1]);
        const auto f = field(2, "in");
        if (!k || !f)
            return fail("key backspace|tab|return|escape|delete|left|right|up|down|home|end in "
                        "low|high|count");
        return Action{.kind = Kind::Key, .field = *f, .key = static_cast<Key>(*k)};
    }
    if (verb == "paste" && (w.size() == 4 || w.size() == 6)) {
        const auto text = TextWord(w[1]);
        const auto f = field(2, "into");
        const bool byMenu = w.size() == 6;
        if (!text || !f || (byMenu && (w[4] != "by" || w[5] != "menu")))
            return fail("paste \"TEXT\" into low|high|count [by menu] (at most 23 bytes)");
        return Action{.kind = Kind::Paste, .field = *f, .text = *text, .flag = byMenu};
    }
    if (verb == "count" && w.size() == 2) {
        const auto n = Number(w[1], 0, kMaxCount);
        if (!n)
            return fail("count N, N from 0 to 50");
        return Action{.kind = Kind::Count, .a = *n};
    }
    if (verb == "bounds" && w.size() == 3) {
        const auto low = Number(w[1], 0, kLowBelow - 1);
        const auto high = low ? Number(w[2], *low, *low + kSpanBelow - 1) : std::nullopt;
        if (!low || !high)
            return fail("bounds LOW HIGH, LOW from 0 to 19, HIGH from LOW to LOW + 39");
        return Action{.kind = Kind::Bounds, .a = *low, .b = *high};
    }
    if (verb == "edit" && w.size() == 4) {
        const auto e = IndexIn(kEditNames, w[1]);
        const auto f = field(2, "on");
        if (!e || !f)
            return fail("edit ctrl+z|ctrl+x|ctrl+c|select-all|menu-clear|menu-undo on "
                        "low|high|count");
        return Action{.kind = Kind::Edit, .field = *f, .edit = static_cast<Edit>(*e)};
    }
    if (verb == "click" && w.size() == 2) {
        const auto* it = std::find(std::begin(kControlNames), std::end(kControlNames), w[1]);
        if (it == std::end(kControlNames))
            return fail("click CONTROL, a control of the main window by its name");
        return Action{.kind = Kind::Click, .a = static_cast<int>(it - std::begin(kControlNames))};
    }
    if (verb == "about-key" && w.size() == 2) {
        const auto ch = CharWord(w[1]);
        if (!ch)
            return fail("about-key 'C'|U+XXXX");
        return Action{.kind = Kind::AboutKey, .ch = *ch};
    }
    if (verb == "about-press" && w.size() == 3) {
        const auto x = Number(w[1], 0, 299);
        const auto y = Number(w[2], 0, 149);
        if (!x || !y)
            return fail("about-press X Y, X below 300, Y below 150");
        return Action{.kind = Kind::AboutPress, .a = *x, .b = *y};
    }
    const auto either = [&](Kind kind, std::string_view no,
                            std::string_view yes) -> std::optional<Action> {
        if (w.size() != 2 || (w[1] != no && w[1] != yes))
            return fail(verb + " " + std::string(no) + "|" + std::string(yes));
        return Action{.kind = kind, .flag = w[1] == yes};
    };
    if (verb == "pointer")
        return either(Kind::Pointer, "leave", "enter");
    if (verb == "choose")
        return either(Kind::Choose, "uniform", "gaussian");
    if (verb == "quit")
        return either(Kind::Quit, "close", "ctrl+q");
    if (verb == "calculate")
        return plain(Kind::Calculate);
    if (verb == "leave-and-return")
        return plain(Kind::LeaveAndReturn);
    if (verb == "about")
        return plain(Kind::About);
    if (verb == "copy-output")
        return plain(Kind::CopyOutput);
    if (verb == "clear")
        return plain(Kind::Clear);
    return fail("no action reads '" + std::string(line) + "'");
}

std::optional<std::vector<Action>> ParseScript(std::string_view script, std::string* error) {
    std::vector<Action> actions;
    int number = 0;
    while (!script.empty()) {
        ++number;
        const std::size_t end = std::min(script.find('\n'), script.size());
        std::string_view line = script.substr(0, end);
        script.remove_prefix(std::min(end + 1, script.size()));
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.remove_suffix(1);
        while (!line.empty() && line.front() == ' ')
            line.remove_prefix(1);
        if (line.empty() || line.front() == '#')
            continue;
        std::string why;
        std::optional<Action> action = ParseLine(line, &why);
        if (!action) {
            if (error)
                *error = "line " + std::to_string(number) + ": " + why;
            return std::nullopt;
        }
        actions.push_back(std::move(*action));
    }
    return actions;
}

} // namespace form_actions
