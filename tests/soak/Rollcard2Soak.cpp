// The numbered ID table: table A as index, two TABs, ID under a TAB-separated heading and 25 equals
// signs, twelve lines a click.
#include "IdListSoak.h"
#include "Rollcard2Form.h"

namespace {
struct Rollcard2Program {
    using Logic = Rollcard2;
    static constexpr const rt::FormLayout& form = rollcard2::form;
    static constexpr const auto& clicks = rollcard2::clicks;
    static const std::vector<std::string>& block() {
        static const auto lines = [] {
            std::vector<std::string> rows;
            for (std::size_t i = 0; i < idTableA.size(); ++i)
                rows.push_back(std::to_string(i + 1) + "\t\t" + std::to_string(idTableA[i]));
            return idBlock("Student #\tID", 25, rows);
        }();
        return lines;
    }
};
using Rollcard2Soak = IdListSoak<Rollcard2Program>;
} // namespace

TABULO_SOAK(Rollcard2Soak, Rollcard2)
