// The run time's values: conversions, checked arithmetic, bounded arrays and the random generator.
#include "Array.h"
#include "Checked.h"
#include "Dispatch.h"
#include "Random.h"
#include "RuntimeError.h"
#include "Text.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <functional>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

using rt::ErrorKind;
using rt::Integer;
using rt::Long;

namespace {

// Turns the outcome of a call into a value that can be compared: the kind of the rt::RuntimeError
// it threw, or nullopt when it returned. An exception of another type is not caught here, which is
// why the std::length_error test further down uses EXPECT_THROW instead.
template <class F> std::optional<ErrorKind> errorOf(F&& f) {
    try {
        f();
    } catch (const rt::RuntimeError& e) {
        return e.kind();
    }
    return std::nullopt;
}

// One text goes to both converters because their ranges differ: "32768" is refused as an Integer
// but is 32768 as a Long. The expected numbers are long long, so both ranges fit without
// narrowing.
struct ConversionCase {
    const char* text;
    std::optional<long long> integer; // nullopt: a Conversion error
    std::optional<long long> longValue;
};

// Both ends of both ranges, one beyond each, and the forms around the accepted one.
const ConversionCase conversionCases[] = {
    {"0", 0, 0},
    {"32767", 32767, 32767},
    {"-32768", -32768, -32768},
    {"32768", std::nullopt, 32768},
    {"-32769", std::nullopt, -32769},
    {"2147483647", std::nullopt, 2147483647LL},
    {"-2147483648", std::nullopt, -2147483648LL},
    {"2147483648", std::nullopt, std::nullopt},
    {"-2147483649", std::nullopt, std::nullopt},
    {"  +42  ", 42, 42},
    {"\t-7\t", -7, -7},
    {"007", 7, 7},
    {"-0", 0, 0},
    {"00000000000000000000000000000000000000000000012", 12, 12},
    {"99999999999999999999999999999999999999999999999999", std::nullopt, std::nullopt},
    {"", std::nullopt, std::nullopt},
    {"   ", std::nullopt, std::nullopt},
    {"+", std::nullopt, std::nullopt},
    {"-", std::nullopt, std::nullopt},
    {"1.5", std::nullopt, std::nullopt},
    {"1e3", std::nullopt, std::nullopt},
    {"0x10", std::nullopt, std::nullopt},
    {"12abc", std::nullopt, std::nullopt},
    {"1 2", std::nullopt, std::nullopt},
    {"- 1", std::nullopt, std::nullopt},
    {"+-1", std::nullopt, std::nullopt},
    {"1,000", std::nullopt, std::nullopt},
    {"\xd9\xa3", std::nullopt, std::nullopt},     // ARABIC-INDIC DIGIT THREE
    {"\xef\xbc\x95", std::nullopt, std::nullopt}, // FULLWIDTH DIGIT FIVE
};

} // namespace

TEST(Conversion, AcceptsOnlyBlanksSignAndDigitsWithinRange) {
    for (const ConversionCase& c : conversionCases) {
        SCOPED_TRACE(std::string("text \"") + c.text + "\"");
        // This asks whether the optional holds a value, not whether the number is non-zero, so the
        // row "0" takes the value branch and is compared with 0.
        if (c.integer)
            EXPECT_EQ(rt::toInteger(c.text).value(), *c.integer);
        else
            EXPECT_EQ(errorOf([&] { rt::toInteger(c.text); }), ErrorKind::Conversion);
        if (c.longValue)
            EXPECT_EQ(rt::toLong(c.text).value(), *c.longValue);
        else
            EXPECT_EQ(errorOf([&] { rt::toLong(c.text); }), ErrorKind::Conversion);
    }
}

// The wording is compared in full. Quoted text stands between U+2068 and U+2069, the Unicode
// isolate marks, so that right-to-left text inside the quote cannot reorder the sentence around
// it. Empty text gets a sentence of its own, with no quote.
TEST(Conversion, ErrorSaysWhatWasGivenAndWhatIsAccepted) {
    try {
        rt::toInteger("abc");
        // Reached only when the conversion returned without an error. FAIL ends the test at once,
        // so the second half is not tried then.
        FAIL();
    } catch (const rt::RuntimeError& e) {
        EXPECT_EQ(e.message(),
                  "\"\u2068abc\u2069\" is not a whole number. Enter a whole number from -32768 to 32767.");
    }
    try {
        rt::toLong("");
        FAIL();
    } catch (const rt::RuntimeError& e) {
        EXPECT_EQ(e.message(), "No number was given. Enter a whole number from -2147483648 to 2147483647.");
    }
}

TEST(Conversion, ErrorShortensLongTextBetweenCharactersNeverInsideOne) {
    // 39 letters and a two-byte e-acute: a cut after 40 bytes would keep half of the accented letter.
    const std::string text = std::string(39, 'a') + "\xc3\xa9" + "bc";
    // The text is 43 bytes long. The expected quote holds the 39 letters and then "...", so the
    // accented letter is left out whole rather than split after its first byte.
    try {
        rt::toInteger(text);
        FAIL();
    } catch (const rt::RuntimeError& e) {
        EXPECT_EQ(e.message(), "\"\u2068" + std::string(39, 'a') +
                                   "...\u2069\" is not a whole number. "
                                   "Enter a whole number from -32768 to 32767.");
    }
}

// What the quote shows of characters that do not show as themselves, and the reason given when
// the first refused character is not plain ASCII.
TEST(Conversion, ErrorShowsHiddenCharactersAndWhyTheTextWasRefused) {
    // toInteger's messages in the table below end with this sentence, so it is kept out of the
    // cases and added once in the comparison.
    const std::string integerRange = " Enter a whole number from -32768 to 32767.";
    const std::string notDigit = " is not a digit 0 to 9, a space or a TAB.";
    // The text is a std::string rather than a const char* because one case holds a NUL: with the
    // length 4 given, "7\0 5" keeps all its bytes, where a C string would end after the 7.
    struct Case {
        std::string text, message;
    };
    const Case cases[] = {
        {"7\n", "\"\u20687<U+000A>\u2069\" is not a whole number: U+000A" + notDigit},
        {std::string("7\0 5", 4), "\"\u20687<U+0000> 5\u2069\" is not a whole number: U+0000" + notDigit},
        {"1\t2", "\"\u20681<U+0009>2\u2069\" is not a whole number."}, // a TAB, in the wrong place
        {"\u00a07", "\"\u2068<U+00A0>7\u2069\" is not a whole number: U+00A0" + notDigit},
        {"7\u200b", "\"\u20687<U+200B>\u2069\" is not a whole number: U+200B" + notDigit},
        {"\u2066"
         "5",
         "\"\u2068<U+2066>5\u2069\" is not a whole number: U+2066" + notDigit},
        {"\xd9\xa3",
         "\"\u2068\xd9\xa3\u2069\" is not a whole number: U+0663 \"\u2068\xd9\xa3\u2069\"" + notDigit},
        {"\U0001d7d5",
         "\"\u2068\U0001d7d5\u2069\" is not a whole number: U+1D7D5 \"\u2068\U0001d7d5\u2069\"" + notDigit},
        {"7\xff", "\"\u20687<0xFF>\u2069\" is not a whole number: the byte 0xFF is not UTF-8 text."},
        {"\xc3", "\"\u2068<0xC3>\u2069\" is not a whole number: the byte 0xC3 is not UTF-8 text."},
        {"-32769", "\"\u2068-32769\u2069\" is too small."},
        {"-99999999999", "\"\u2068-99999999999\u2069\" is too small."},
        {"32768", "\"\u206832768\u2069\" is too large."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            rt::toInteger(c.text);
            // Unlike FAIL, this records the failure and lets the loop go on, so one accepted text
            // does not hide the results of the remaining cases.
            ADD_FAILURE() << "accepted";
        } catch (const rt::RuntimeError& e) {
            EXPECT_EQ(e.message(), c.message + integerRange);
        }
    }
    // One below the lowest Long. It shows that the range sentence follows the type converted to,
    // not a fixed text.
    try {
        rt::toLong("-2147483649");
        FAIL();
    } catch (const rt::RuntimeError& e) {
        EXPECT_EQ(
            e.message(),
            "\"\u2068-2147483649\u2069\" is too small. Enter a whole number from -2147483648 to 2147483647.");
    }
}

TEST(RuntimeError, MessageAndReportKeepTheirLengthPastANul) {
    // The explicit length 3 is what puts the NUL and the b into the string. Comparing as
    // std::string then covers all three bytes, where a comparison of C strings would stop after
    // the a.
    const std::string message("a\0b", 3);
    const rt::RuntimeError error(ErrorKind::Control, message);
    EXPECT_EQ(error.message(), message);
    EXPECT_EQ(rt::errorReport(error).text,
              "Control error: " + message + "\n\nThe command was stopped; the program goes on.");
}

TEST(Conversion, NumberToTextHasNoLeadingBlank) {
    EXPECT_EQ(rt::toText(Integer(-32768)), "-32768");
    EXPECT_EQ(rt::toText(Integer(0)), "0");
    EXPECT_EQ(rt::toText(Long(2147483647)), "2147483647");
    EXPECT_EQ(rt::toText(Long(-5)), "-5");
}

// A count of zero is valid and gives empty text; a negative count raises the same kind of error as
// a bad array index.
TEST(Text, RepeatMakesCopiesOfOneCharacter) {
    EXPECT_EQ(rt::repeat('=', 15), std::string(15, '='));
    EXPECT_EQ(rt::repeat('_', 0), "");
    EXPECT_EQ(errorOf([] { rt::repeat('x', -1); }), ErrorKind::IndexOutOfBounds);
}

// The heap in use now: the browser build makes some of the run time's code without unwinding, and a
// run-time error passing through a frame there with something left to destroy would leak it.
namespace {
// uordblks is the number of bytes in allocated blocks. mallinfo counts in int, hence the cast;
// mallinfo2 counts in size_t.
std::size_t heapInUse() {
#ifdef __EMSCRIPTEN__
    return static_cast<std::size_t>(mallinfo().uordblks);
#else
    return mallinfo2().uordblks;
#endif
}
} // namespace

// Raises a range of errors again and again and compares the heap before and after. A leak of even
// one block in one of them would be multiplied by the 50 rounds and show in the difference.
TEST(RuntimeError, EveryCaughtErrorLeavesNoMemoryBehind) {
    std::vector<std::function<void()>> errors;
    // The refused rows of the conversion table are used again here. The lambda copies only the
    // pointer to a string literal, which lives as long as the program, so the stored function
    // stays valid after the loop.
    for (const ConversionCase& c : conversionCases)
        if (!c.integer)
            errors.push_back([text = c.text] { rt::toInteger(text); });
    errors.push_back([] { rt::toInteger("a text too long to be quoted whole in the message of its error"); });
    errors.push_back([] { rt::toInteger("12\xc2\xa0"); }); // a no-break space
    errors.push_back([] { rt::toLong("\xff"); });
    errors.push_back([] { rt::repeat('x', -1); });
    errors.push_back([] { Integer(32767) + 1; });
    errors.push_back([] { Long(2147483647) * 2; });
    errors.push_back([] { Integer(1) / 0; });
    // The array is still alive when index 4, one past its upper bound 3, raises the error, so its
    // destructor has to run while the error travels out. The table below does the same with column
    // 3 of 0 to 2.
    errors.push_back([] {
        rt::Array<Integer> a(1, 3);
        a(4) = 1;
    });
    errors.push_back([] {
        rt::Array2D<Integer> t(0, 2, 0, 2);
        t(1, 3) = 1;
    });
    // This round also proves that the stored calls do fail; a call that succeeded would make the
    // later measurement say nothing about errors.
    for (const auto& error : errors)
        ASSERT_TRUE(errorOf(error)); // the first round: whatever is made once is made
    // Read only after the list is built and the first round is over, so that the list's own memory
    // and anything allocated once are in both readings.
    const std::size_t before = heapInUse();
    for (int round = 0; round < 50; ++round)
        for (const auto& error : errors)
            errorOf(error);
    EXPECT_EQ(heapInUse(), before);
}

// The first two results land exactly on the ends of the Integer range, which must still be
// accepted. Division drops the fraction towards zero: -7 / 2 is -3, not -4.
TEST(Checked, ArithmeticWithinRange) {
    EXPECT_EQ((Integer(32766) + 1).value(), 32767);
    EXPECT_EQ((Integer(-32767) - 1).value(), -32768);
    EXPECT_EQ((Long(9652183) * 100).value(), 965218300);
    EXPECT_EQ((Long(-7) / 2).value(), -3);
    EXPECT_EQ((Long(Integer(-12)) * 1000).value(), -12000); // Integer widens to Long
}

// The limit is that of the checked type, not of the C++ int behind the literals: 200 * 200 is
// 40000, above 32767. The negation and the division by -1 both give 32768, one too many, and
// 21474837 * 100 is 2147483700, 53 above the Long limit. Division by zero is reported as the same
// kind.
TEST(Checked, OverflowRaisesInsteadOfWrapping) {
    EXPECT_EQ(errorOf([] { Integer(32767) + 1; }), ErrorKind::Overflow);
    EXPECT_EQ(errorOf([] { Integer(-32768) - 1; }), ErrorKind::Overflow);
    EXPECT_EQ(errorOf([] { Integer(200) * 200; }), ErrorKind::Overflow);
    EXPECT_EQ(errorOf([] { -Integer(-32768); }), ErrorKind::Overflow);
    EXPECT_EQ(errorOf([] { Integer(-32768) / -1; }), ErrorKind::Overflow);
    EXPECT_EQ(errorOf([] { Integer(1) / 0; }), ErrorKind::Overflow);
    EXPECT_EQ(errorOf([] { Long(2147483647) + 1; }), ErrorKind::Overflow);
    EXPECT_EQ(errorOf([] { Long(21474837) * 100; }), ErrorKind::Overflow);
    // Initialising from a plain number is checked too: 40000 is refused while i is being made,
    // before the next statement is reached.
    EXPECT_EQ(errorOf([] {
                  Integer i = 40000;
                  (void)i;
              }),
              ErrorKind::Overflow);
    EXPECT_EQ(errorOf([] {
                  Long l = 3000000000LL;
                  (void)l;
              }),
              ErrorKind::Overflow);
}

// The product 4000000000 has to be checked before it is assigned; a compound assignment that
// stored first and checked later would leave value changed after the error.
TEST(Checked, FailedResultIsNeverStored) {
    Long value = 2000000000;
    EXPECT_EQ(errorOf([&] { value *= 2; }), ErrorKind::Overflow);
    EXPECT_EQ(value.value(), 2000000000);
}

// Both bounds belong to the array, so -5 to 4 gives 4 - (-5) + 1 = 10 elements. Writing different
// values at the two ends and reading both back shows that the offset from the lower bound is
// right.
TEST(Array, AnyLowerBoundZeroAtStartAndChecked) {
    rt::Array<Long> ids(-5, 4);
    EXPECT_EQ(ids.lbound().value(), -5);
    EXPECT_EQ(ids.ubound().value(), 4);
    EXPECT_EQ(ids.size(), 10u);
    for (Integer i = ids.lbound(); i <= ids.ubound(); ++i)
        EXPECT_EQ(ids(i).value(), 0);
    ids(-5) = 11;
    ids(4) = 22;
    EXPECT_EQ(ids(-5).value(), 11);
    EXPECT_EQ(ids(4).value(), 22);
    EXPECT_EQ(errorOf([&] { ids(-6); }), ErrorKind::IndexOutOfBounds);
    EXPECT_EQ(errorOf([&] { ids(5); }), ErrorKind::IndexOutOfBounds);
    // A Long index beyond the Integer range must be reported as a bad index, not as an Overflow
    // from narrowing it first.
    EXPECT_EQ(errorOf([&] { ids(Long(2147483647)); }), ErrorKind::IndexOutOfBounds);
}

TEST(Array, TwoDimensionsCheckEachIndexAgainstItsOwnBounds) {
    rt::Array2D<Long> table(1, 5, -1, 7);
    EXPECT_EQ(table.lbound(1).value(), 1);
    EXPECT_EQ(table.ubound(1).value(), 5);
    EXPECT_EQ(table.lbound(2).value(), -1);
    EXPECT_EQ(table.ubound(2).value(), 7);
    // Two opposite corners of the 5 by 9 table get different values, so an offset worked out with
    // the wrong row or column length could make them collide or leave the storage.
    table(5, -1) = 1;
    table(1, 7) = 2;
    EXPECT_EQ(table(5, -1).value(), 1);
    EXPECT_EQ(table(1, 7).value(), 2);
    EXPECT_EQ(table(3, 3).value(), 0);
    // A column index valid for rows must not slip through as a row, nor the reverse.
    EXPECT_EQ(errorOf([&] { table(0, 1); }), ErrorKind::IndexOutOfBounds);
    // 6 would be a valid column, since columns run from -1 to 7, but it is past the last row, 5.
    EXPECT_EQ(errorOf([&] { table(6, 1); }), ErrorKind::IndexOutOfBounds);
    EXPECT_EQ(errorOf([&] { table(1, 8); }), ErrorKind::IndexOutOfBounds);
    EXPECT_EQ(errorOf([&] { table(1, -2); }), ErrorKind::IndexOutOfBounds);
    // The argument of ubound is the number of a dimension, counted from 1. A third one does not
    // exist and is treated as a bad index.
    EXPECT_EQ(errorOf([&] { table.ubound(3); }), ErrorKind::IndexOutOfBounds);
}

TEST(Array, TheWidestTableIsRefusedWhereItsCountWouldWrap) {
    // 65536 x 65536 elements is 2^32: zero in a 32-bit size_t, which would leave every in-bounds
    // index pointing outside the storage. Where size_t is wider the table is merely huge.
    if (sizeof(std::size_t) > 4)
        GTEST_SKIP() << "size_t holds 2^32 here";
    EXPECT_THROW((rt::Array2D<Integer>(-32768, 32767, -32768, 32767)), std::length_error);
}

// A procedure handed the array itself changes the caller's elements; one handed a copy changes
// only the copy, whose bounds and values are its own from the start.
TEST(Array, ACopyKeepsItsOwnElementsAndBoundsAndTheOriginalItsOwn) {
    // Element 4 is left unwritten on purpose: it must still read 0 after the copy's own element 4
    // becomes 200.
    rt::Array<Long> values(3, 5);
    values(3) = 1;
    values(5) = 7;
    rt::Array<Long> copy = values;
    EXPECT_EQ(copy.lbound().value(), 3);
    EXPECT_EQ(copy.ubound().value(), 5);
    copy(3) = 100;
    copy(4) = 200;
    EXPECT_EQ(values(3).value(), 1);
    EXPECT_EQ(values(4).value(), 0);
    EXPECT_EQ(values(5).value(), 7);
    EXPECT_EQ(copy(5).value(), 7);

    // A reference stands for the array itself, so this write shows in values, while the copy made
    // earlier keeps its 200.
    rt::Array<Long>& same = values;
    same(4) = 9;
    EXPECT_EQ(values(4).value(), 9);
    EXPECT_EQ(copy(4).value(), 200);

    // The target starts with the single index 0. Assignment has to replace its bounds as well as
    // its elements, or index 5 would be refused below.
    rt::Array<Long> assigned(0, 0);
    assigned = values;
    values(5) = -1;
    EXPECT_EQ(assigned.lbound().value(), 3);
    EXPECT_EQ(assigned(5).value(), 7);
}

// With 100000 draws in ten equal buckets, about 10000 fall in each, with a standard deviation near
// 95, so a tolerance of 600 leaves wide room. The seed is fixed, so a run repeats the same draws.
TEST(Random, ValuesLieInZeroToOneAndSpreadOut) {
    rt::Random random(12345);
    int buckets[10] = {};
    for (int n = 0; n < 100000; ++n) {
        const float r = random.next();
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
        // The two assertions above must come first: a value of 1.0 would give bucket 10, past the
        // end of the array.
        ++buckets[static_cast<int>(r * 10)];
    }
    for (int count : buckets)
        EXPECT_NEAR(count, 10000, 600);
}

// The floats are compared exactly, without tolerance, because equal seeds must give identical
// values and not merely close ones.
TEST(Random, SameSeedSameSequence) {
    rt::Random a(7), b(7);
    for (int n = 0; n < 100; ++n)
        EXPECT_EQ(a.next(), b.next());
}

// With the clock stuck at 1000, reseeding from the clock alone would give the same sequence 50
// times and leave one entry in the set. Fifty entries mean the earlier state went into each new
// one.
TEST(Random, ReseedWithinOneClockTickNeverRestartsTheSequence) {
    rt::Random random(1, [] { return std::uint64_t{1000}; }); // a clock that never moves
    std::set<std::vector<float>> sequences;
    for (int n = 0; n < 50; ++n) {
        random.reseed();
        std::vector<float> drawn;
        // Four draws are compared together because single floats from different sequences could
        // coincide by chance.
        for (int k = 0; k < 4; ++k)
            drawn.push_back(random.next());
        sequences.insert(drawn);
    }
    EXPECT_EQ(sequences.size(), 50u);
}

// Both generators start from seed 5, and their clocks read 1 and 2, so the clock reading is the
// only thing that can make their first values differ.
TEST(Random, ReseedDependsOnTheClock) {
    std::uint64_t now = 1;
    rt::Random a(5, [&] { return now; });
    rt::Random b(5, [&] { return now + 1; });
    a.reseed();
    b.reseed();
    EXPECT_NE(a.next(), b.next());
}

// The counterpart of the test above: here the clock is fixed at 0 and only the seed varies. A
// reseed that replaced the state with the clock reading would give the same first value for all 20
// seeds.
TEST(Random, ReseedKeepsWhatTheStateWas) {
    // Different states re-seeded at the same clock reading must stay different.
    auto firstAfterReseed = [](std::uint64_t seed) {
        rt::Random random(seed, [] { return std::uint64_t{0}; });
        random.reseed();
        return random.next();
    };
    std::set<float> firsts;
    for (std::uint64_t seed = 1; seed <= 20; ++seed)
        firsts.insert(firstAfterReseed(seed));
    EXPECT_EQ(firsts.size(), 20u);
}
