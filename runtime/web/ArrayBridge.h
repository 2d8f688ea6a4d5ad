// The page's side of the arrays view. From the start the program keeps only the roster of its
// arrays (as they come and go); the record of each click's steps and the view's words live in the
// view's own module, fetched with arrays.js when the page first shows its arrays. From then on
// every event goes on to that record, the roster first, so the view starts where the program is.
#pragma once

namespace rt::web {

// Before the program's logic declares its arrays.
void attachArrays();

// What the program hands the view's record, one kind of event each (arrays.js reads the same
// numbers).
enum class ArrayEvent {
    Destroyed,
    Read,
    Wrote,
    Refused,
    Aliased,
    Unaliased,
    CommandBegan,
    CommandFailed,
    CommandEnded,
    Recording,
};

} // namespace rt::web
