// The before-and-after list: table A, an empty line, then table A times 100, twenty-five lines a click
// (the array is rebuilt for every click, so every block is the same).
#include "IdListSoak.h"
#include "Rollcard3Form.h"

namespace {
struct Rollcard3Program {
    using Logic = Rollcard3;
    static constexpr const rt::FormLayout& form = rollcard3::form;
    static constexpr const auto& clicks = rollcard3::clicks;
    static const std::vector<std::string>& block() {
        static const auto lines = [] {
            auto all = idBlock("Rollcard before modifications", 15, plain(idTableA));
            all.push_back("");
            const auto after = idBlock("Rollcard After modifications", 15, plain(idTableA, 100));
            all.insert(all.end(), after.begin(), after.end());
            return all;
        }();
        return lines;
    }
};
using Rollcard3Soak = IdListSoak<Rollcard3Program>;
} // namespace

TABULO_SOAK(Rollcard3Soak, Rollcard3)
