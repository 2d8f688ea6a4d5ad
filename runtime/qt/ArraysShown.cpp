// Opens the arrays view when the program was started with --arrays.
#include "ArraysShown.h"

#include "ArrayView.h"

#include <QTimer>

#include <cstring>

namespace rt {

bool takeOption(int& argc, char** argv, const char* option) {
    bool found = false;
    int out = 1;
    for (int in = 1; in < argc; ++in) {
        if (std::strcmp(argv[in], option) == 0)
            found = true;
        else
            argv[out++] = argv[in];
    }
    if (argc > 0) {
        argc = out;
        argv[argc] = nullptr;
    }
    return found;
}

ArraysShown::ArraysShown(bool shown) {
    if (!shown)
        return;
    record_ = std::make_unique<ArrayRecord>();
    attachArrayRecorder(record_.get());
}

ArraysShown::~ArraysShown() {
    view_.reset();
    if (record_ && arrayRecorder() == record_.get())
        attachArrayRecorder(nullptr);
}

void ArraysShown::open(QWidget* window) {
    if (!record_)
        return;
    view_ = std::make_unique<ArrayView>(*record_, window);
    // Once the program's window stands where the desktop put it.
    QTimer::singleShot(0, view_.get(), [this] { view_->showBeside(); });
}

} // namespace rt
