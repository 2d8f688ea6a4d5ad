// The plain ID list: table B under "ID List for this class" and 15 equals signs, twelve lines a click.
#include "IdListSoak.h"
#include "Rollcard1Form.h"

namespace {
struct Rollcard1Program {
    using Logic = Rollcard1;
    static constexpr const rt::FormLayout& form = rollcard1::form;
    static constexpr const auto& clicks = rollcard1::clicks;
    static const std::vector<std::string>& block() {
        static const auto lines = idBlock("ID List for this class", 15, plain(idTableB));
        return lines;
    }
};
using Rollcard1Soak = IdListSoak<Rollcard1Program>;
} // namespace

TABULO_SOAK(Rollcard1Soak, Rollcard1)
