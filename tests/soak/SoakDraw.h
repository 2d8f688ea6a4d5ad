// The soak's random draws and the texts it types: valid values, values of every bad class, and the
// report a refused text must give.
#pragma once

#include "ReferenceNumber.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace soak {

// The soak's own draws, all from one seed, so a failing run can be repeated exactly.
class Draw {
public:
    explicit Draw(std::uint64_t seed) : engine_(seed) {}
    std::uint64_t bits() { return engine_(); }
    std::mt19937_64& engine() { return engine_; }
    long long between(long long low, long long high) {
        return std::uniform_int_distribution<long long>(low, high)(engine_);
    }
    std::size_t below(std::size_t n) {
        return static_cast<std::size_t>(between(0, static_cast<long long>(n) - 1));
    }
    bool chance(double p) { return std::bernoulli_distribution(p)(engine_); }
    template <class T> const T& pick(const std::vector<T>& from) { return from[below(from.size())]; }

private:
    std::mt19937_64 engine_;
};

namespace detail {

// Typing as a person does: select all, then one key event per character (QTest::keyClicks would
// drop every character outside Latin-1). A TAB key moves the focus, so a text with a TAB is pasted.
inline void type(QLineEdit* edit, const std::string& text) {
    const QString wanted = QString::fromStdString(text);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (wanted.isEmpty()) {
        QTest::keyClick(edit, Qt::Key_Delete);
        return;
    }
    if (wanted.contains(QLatin1Char('\t')) || wanted.contains(QLatin1Char('\n'))) {
        if (edit->isEnabled())
            edit->insert(wanted);
        return;
    }
    for (QChar ch : wanted) {
        const Qt::Key key =
            ch.isDigit() && ch.unicode() < 128 ? Qt::Key(Qt::Key_0 + (ch.unicode() - '0')) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Press, edit, key, QString(ch), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, edit, key, QString(ch), Qt::NoModifier);
    }
}

inline std::string printable(const std::string& text) {
    std::ostringstream out;
    out << '"';
    for (unsigned char c : text) {
        if (c == '\t')
            out << "\\t";
        else if (c == '\n')
            out << "\\n";
        else if (c < 0x20 || c >= 0x7f)
            out << "\\x" << std::hex << static_cast<int>(c) << std::dec;
        else
            out << c;
    }
    return out.str() + '"';
}

} // namespace detail

// One dialog a command opened, as the soak answered it.
struct Shown {
    enum Kind { Message, Input } kind;
    std::string title;
    std::string text; // the message, or the input box's prompt
    std::string answer;
};

// Texts for the search boxes. A table mixes its own valid values (present and absent) with these.
struct Range {
    long long min, max;
};

// Text the accepted form refuses, from every class a person could type or paste.
inline std::string badText(Draw& draw, Range range) {
    switch (draw.below(9)) {
    case 0:
        return "";
    case 1:
        return draw.pick<std::string>({" ", "   ", "\t", " \t "});
    case 2:
        return draw.pick<std::string>({"abc", "x", "12a", "a12", "+", "-", "+-1", "1 2", "0x1F", "1_000"});
    case 3:
        return draw.pick<std::string>({"2.5", "-0.5", "1e3", "3,5", ".7", "7."});
    case 4:
        return std::to_string(range.max + 1);
    case 5:
        return std::to_string(range.min - 1);
    case 6: { // fifty digits, not starting with zero
        std::string digits(1, static_cast<char>('1' + draw.below(9)));
        while (digits.size() < 50)
            digits += static_cast<char>('0' + draw.below(10));
        return draw.chance(0.5) ? "-" + digits : digits;
    }
    case 7: // digits of other scripts: Arabic-Indic, fullwidth, Devanagari
        return draw.pick<std::string>({"\u0661\u0662", "\uff11\uff12", "\u0967", "4\u0662"});
    default:
        return draw.pick<std::string>({"5\n", "\u00a05", "<b>1</b>", "12345678901234567890"});
    }
}

// A valid text for `value`: plain most of the time, sometimes with blanks, a plus or leading zeros.
inline std::string validText(Draw& draw, long long value) {
    const std::string digits = std::to_string(value < 0 ? -value : value);
    const std::string sign = value < 0 ? "-" : (draw.chance(0.1) ? "+" : "");
    std::string text = sign + (draw.chance(0.1) ? "000" : "") + digits;
    if (draw.chance(0.15))
        text = draw.pick<std::string>({" ", "\t", "  "}) + text;
    if (draw.chance(0.15))
        text += draw.pick<std::string>({" ", "\t", "  "});
    return text;
}

// What a one-line text box holds of a typed or pasted text: each line break (CR LF, CR or LF) a space.
inline std::string oneLine(std::string text) {
    for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;)
        text.replace(at, 2, " ");
    for (char& c : text)
        if (c == '\r' || c == '\n')
            c = ' ';
    return text;
}

// The typed text as the run time must read it: the value, or nothing when it must refuse it.
template <class T> std::optional<long long> reads(std::string_view text) {
    auto value = reference::parseWhole<T>(text);
    return value ? std::optional<long long>(*value) : std::nullopt;
}

// The report of a run-time error names what is accepted, and the program goes on.
inline void expectConversionReport(const Shown& shown, Range range) {
    EXPECT_EQ(shown.kind, Shown::Message);
    EXPECT_EQ(shown.title, "Run-time error");
    const std::string accepted =
        "Enter a whole number from " + std::to_string(range.min) + " to " + std::to_string(range.max) + ".";
    EXPECT_NE(shown.text.find(accepted), std::string::npos) << shown.text;
    EXPECT_NE(shown.text.find("The command was stopped; the program goes on."), std::string::npos)
        << shown.text;
}

} // namespace soak
