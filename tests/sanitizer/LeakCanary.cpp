// Leaks on purpose inside a clicked command, so the sanitizer build shows that LeakSanitizer is on
// and reports a leak made by our own code on the way through the toolkit's signal machinery.
#include "FormWindow.h"

#include <QApplication>
#include <QPushButton>

namespace {
constexpr rt::ControlRow controls[] = {
    {"cmdLeak", rt::Kind::Button, "Leak", 0, 0, 1200, 495, rt::enabled, rt::Colours::standard(), 0},
};
constexpr rt::FormLayout form{.name = "frmLeak",
                              .caption = "Leak",
                              .background = rt::Colour::standard(),
                              .clientWidth = 1500,
                              .clientHeight = 600,
                              .controls = controls};

QObject* volatile sink = nullptr;
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    rt::FormWindow window(form);
    window.onClick("cmdLeak", [] {
        sink = new QObject; // no parent, and the only pointer is dropped below
        sink = nullptr;
    });
    qobject_cast<QPushButton*>(window.widget("cmdLeak"))->click();
    return 0;
}
