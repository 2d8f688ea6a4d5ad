// The first line of a page script the page loads once it is painted (a program, the arrays view).
// Nearly all its functions run as it starts, so the engine is told to compile them all at once:
// chromium then compiles them while it still loads the script, away from the page's thread, instead
// of one by one on it as each is first called. Other engines take the line as the comment it is. The
// page's first script, run before the window is painted, goes without: compiled on the page's thread
// then, each function it compiled at once would hold up the first paint.
export const compileAllHint = '//# allFunctionsCalledOnLoad\n';
