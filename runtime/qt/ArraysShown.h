// What --arrays opens: the arrays view beside the program's window.
#pragma once

#include "ArrayRecord.h"

#include <memory>

class QWidget;

namespace rt {

class ArrayView;

// Takes `option` out of the arguments (so the toolkit never sees it); true when it was there.
bool takeOption(int& argc, char** argv, const char* option);

// A record attached before the program declares its arrays, and the view that draws it.
class ArraysShown {
public:
    explicit ArraysShown(bool shown);
    ~ArraysShown();
    void open(QWidget* window);
    ArrayView* view() const { return view_.get(); }
    ArrayRecord* record() const { return record_.get(); }

private:
    std::unique_ptr<ArrayRecord> record_;
    std::unique_ptr<ArrayView> view_;
};

} // namespace rt
