// A window described as data: one row per control, positions and sizes in twips.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace rt {

// 1440 twips to the inch; 15 twips are one logical pixel at any screen scale.
inline constexpr int twipsPerPixel = 15;

// A colour value: with the top bit set, a system colour by the index in its low byte;
// otherwise an explicit colour laid out as 0x00BBGGRR. `standard()` leaves the toolkit's own colour.
class Colour {
public:
    static constexpr Colour standard() { return Colour{standardValue}; }
    static constexpr Colour system(std::uint8_t index) { return Colour{systemBit | index}; }
    static constexpr Colour bgr(std::uint32_t value) { return Colour{value & 0x00FFFFFFu}; }

    constexpr bool isStandard() const { return value_ == standardValue; }
    constexpr bool isSystem() const { return !isStandard() && (value_ & systemBit) != 0; }
    constexpr std::uint8_t systemIndex() const { return static_cast<std::uint8_t>(value_ & 0xFFu); }
    constexpr std::uint32_t value() const { return value_; }
    constexpr int red() const { return static_cast<int>(value_ & 0xFFu); }
    constexpr int green() const { return static_cast<int>((value_ >> 8) & 0xFFu); }
    constexpr int blue() const { return static_cast<int>((value_ >> 16) & 0xFFu); }

    friend constexpr bool operator==(Colour, Colour) = default;

private:
    static constexpr std::uint32_t systemBit = 0x80000000u;
    static constexpr std::uint32_t standardValue = 0xFFFFFFFFu;
    constexpr explicit Colour(std::uint32_t v) : value_(v) {}
    std::uint32_t value_;
};

namespace SystemColour {
inline constexpr Colour menu = Colour::system(4);
inline constexpr Colour window = Colour::system(5);
inline constexpr Colour activeBorder = Colour::system(10);
inline constexpr Colour highlightText = Colour::system(14);
} // namespace SystemColour

struct Colours {
    Colour back = Colour::standard();
    Colour fore = Colour::standard();
    static constexpr Colours standard() { return {}; }
};

enum class Kind { Button, ListBox, TextBox, Label };

inline constexpr bool enabled = true;
inline constexpr bool disabled = false;

// The columns in the order of a window's layout table; the last one is the name a screen reader
// speaks for controls that have no caption of their own.
struct ControlRow {
    std::string_view name;
    Kind kind;
    std::string_view caption;
    int left, top, width, height;
    bool enabledAtStart;
    Colours colours;
    int tabIndex;
    std::string_view accessibleName = {};
};

struct FormLayout {
    std::string_view name;
    std::string_view caption;
    Colour background;
    int clientWidth, clientHeight;
    std::span<const ControlRow> controls;
    // Distance between TAB stops of printed lines; the wide printed report wants about 80 pixels.
    int printTabStop = 1200;
};

} // namespace rt
