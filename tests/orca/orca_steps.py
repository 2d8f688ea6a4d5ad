"""What Orca must say at each step: per program, a table of keys pressed and the utterances
expected after them, in order. Each expectation is a regular expression searched in one utterance
(Orca's key echo is skipped), each after the one before; a tuple of lists of them takes the first
list said, as each Orca release words the same. A named group keeps what it matched, and later keys
and expectations use it as {name}. Keys are xdotool key names; "type:TEXT" types TEXT."""

class Never(str):
    """A pattern no utterance of its step may match, from its keys to the last utterance it expects,
    in the browsers named (all when none are)."""

    def __new__(cls, pattern, browsers=()):
        never = super().__new__(cls, pattern)
        never.browsers = tuple(browsers)
        return never


# Orca echoes keys by default; these are never taken for what a step must say.
KEY_ECHO = {"tab", "left shift", "shift", "space", "down", "up", "return", "escape", "insert"} | set("0123456789")

# Orca's desktop keys: KP_Enter tells where focus is (with the line's position in its list);
# flat review reads the window as lines: KP_Up this line, KP_Home the one before, KP_Page_Up the
# next, KP_Right the next item.
WHERE_AM_I = "KP_Enter"
REVIEW_LINE, REVIEW_NEXT_LINE, REVIEW_NEXT_ITEM = "KP_Up", "KP_Page_Up", "KP_Right"

ROW = r"( 1\d{7}){6}$"  # a class's six eight-digit IDs after its label
# A command's outcome: Orca 43 names the notification that says it; announcements (Qt 6.8) come bare.
SAID = r"^(?:notification )?"
# Orca 43 (Debian 12) says "push button." and ends a frame's name with a period; Orca 48 (Debian 13)
# says "button." and no period there.
BUTTON = r" (?:push )?button\.$"
FRAME = r" frame\.?$"


def focused_list(name, items):
    """A list box taking focus: Orca 43 says its name, then the count; Orca 48 says both at once."""
    return ([rf"^{name}\.$", rf"^List with {items} items\.$"], [rf"^{name} List with {items} items$"])


def moved_to(line, list_name):
    """Moving to a list line: Orca 43 says the line; Orca 48 reads the line's text, which names its list."""
    return ([rf"^{line}\.$"], [rf"^{list_name}: {line}\.$"])


def where_line(line, list_name):
    """Where-am-I on a list line: Orca 43 says the role, then the line; Orca 48 the line's text (which
    names its list) with its role."""
    return ([r"^list item\.$", rf"^{line}\.$"], [rf"^{list_name}: {line} list item\.$"])


def id_list(caption, first_click, per_click):
    """Rollcard1-3: one Display button over one list of student IDs."""
    return [
        ([], [rf"^{caption}" + FRAME, r"^Display IDs" + BUTTON]),
        (["space"], [SAID + rf"Student IDs: {per_click} items\.$"]),
        (["space"], [SAID + rf"Student IDs: {per_click} items added, {2 * per_click} in all\.$"]),
        (["Tab"], [focused_list("Student IDs", 2 * per_click)]),
        (["Down"], [moved_to(first_click, "Student IDs")]),
        ([WHERE_AM_I], [where_line(first_click, "Student IDs"), rf"^1 of {2 * per_click}\.$"]),
        (["End"], [r"."]),
        ([WHERE_AM_I], [rf"^{2 * per_click} of {2 * per_click}\.$"]),
        (["Tab"], [r"^Exit" + BUTTON]),
    ]


STEPS = {
    "Tabulo1": [
        # The empty list: Orca 48 leaves out the role of a list.
        ([], [r"^Tabulo 1" + FRAME,
              ([r"^Duplicate array values\.$", r"^list\.$"], [r"^Duplicate array values$"])]),
        (["Tab"], [r"^Exit" + BUTTON]),
        (["Tab"], [r"^Generate Array" + BUTTON]),
        (["space"], [SAID + r"Original array values: 10 items\.$"]),
        (["Tab"], [r"^Duplicate Array" + BUTTON]),
        (["space"], [SAID + r"Duplicate array values: 10 items\.$"]),
        (["Tab"], [r"^Search" + BUTTON]),
        # Focus on the empty box is announced.
        (["Tab"], [r"^Search value text\.$"]),
        (["type:100"], []),
        (["shift+Tab"], [r"^Search" + BUTTON]),
        (["space"], [SAID + r"The value was not found in the array\.$"]),
        # Coming back, the whole text is read.
        (["Tab"], [r"^Search value text\.$", r"^100 selected\.$"]),
        (["Tab"], [focused_list("Duplicate array values", 10)]),
        (["Down"], [moved_to(r"(?P<first>\d+)", "Duplicate array values")]),
        ([WHERE_AM_I], [where_line("{first}", "Duplicate array values"), r"^1 of 10\.$"]),
        (["Down"], [moved_to(r"\d+", "Duplicate array values")]),
        ([WHERE_AM_I], [r"^2 of 10\.$"]),
        # Reviewed, the lines of both lists say which list they are in; the disabled original
        # list, which takes no focus, is read too.
        ([REVIEW_LINE], [r"^Original array values: (\d+) Duplicate array values: \1$"]),
        (["KP_Home"], [r"^Original array values: {first} Duplicate array values: {first}$"]),
        (["shift+Tab"], [r"^Search value text\.$", r"^100 selected\.$"]),
        (["type:{first}"], []),
        (["shift+Tab"], [r"^Search" + BUTTON]),
        (["space"], [SAID + r"The value was found in the array at index 1\.$"]),
        # A run-time error: the box is read whole, its text over several lines, then its button.
        (["Tab"], [r"^Search value text\.$", r"^{first} selected\.$"]),
        (["type:x"], []),
        (["shift+Tab"], [r"^Search" + BUTTON]),
        (["space"], [r"^alert Run-time error\.?$",
                     # The typed text stands between isolation marks; Orca's log indents the lines after
                     # the first.
                     r'^Not a valid number: "\u2068?x\u2069?" is not a whole number\. Enter a whole number '
                     r"from -32768 to 32767\.\n\s*\n\s*The command was stopped; the program goes on\.$",
                     r"^OK" + BUTTON]),
        (["Return"], [r"^Search" + BUTTON]),
    ],
    "Rollcard1": id_list("Rollcard", "ID List for this class", 12),
    "Rollcard2": id_list("Rollcard 2", r"Student #\tID", 12),
    "Rollcard3": id_list("Rollcard 2", "Rollcard before modifications", 25),
    "Rollcard4": [
        ([], [r"^Rollcard 4" + FRAME, r"^Generate Rollcards" + BUTTON]),
        (["space"], [SAID + r"Printed report: 5 rows\.$"]),
        # The report row by row, then cell by cell: no empty lines, no rules.
        ([REVIEW_LINE], [r"^Generate Rollcards$"]),
        ([REVIEW_NEXT_LINE], [r"^Tarv113" + ROW]),
        ([REVIEW_NEXT_ITEM], [r"^(?P<id>1\d{7})$"]),
        ([REVIEW_NEXT_ITEM], [r"^1\d{7}$"]),
        ([REVIEW_NEXT_LINE], [r"^Tarv126" + ROW]),
        ([REVIEW_NEXT_LINE], [r"^Tarv148" + ROW]),
        ([REVIEW_NEXT_LINE], [r"^Tarv237" + ROW]),
        ([REVIEW_NEXT_LINE], [r"^Tarv254" + ROW]),
        ([REVIEW_NEXT_LINE], [r"^Search for ID Student ID to search for$"]),
        (["Tab"], [r"^Student ID to search for text\.$"]),
        (["type:{id}"], []),
        (["Tab"], [r"^Exit" + BUTTON]),
        (["Tab"], [r"^Search for ID" + BUTTON]),
        (["space"], [SAID + r"The ID was found at index \(1 , 2\)\. This is the Tarv113 class\.$"]),
        (["shift+Tab", "shift+Tab"], [r"^Student ID to search for text\.$", r"^{id} selected\.$"]),
        (["type:1"], []),
        (["Tab", "Tab"], [r"^Search for ID" + BUTTON]),
        (["space"], [SAID + r"The ID was not found in any class\.$"]),
    ],
}


# The pages, read by Orca in chromium and in Firefox with the keyboard alone: the same table for both
# browsers, in the desktop's words where the meaning is the same. On a page Orca reads a box's title
# and text as one utterance, and moves between browse mode (on buttons) and focus mode (in boxes).
# Where Orca's releases word the same differently, the words are those of the release that runs:
# PAGE_WORDS holds each one's, and page_steps(release) makes the table from them.
PAGE_WORDS = {
    43: {
        "button": r" push button\.$",
        "list box": [r"^list box\.$"],
        # At load Orca reads the page on from the focused button, as it reads in browse mode: the
        # disabled button as unavailable ("grayed"; Orca 43 tells no state of a box, on the desktop too).
        # The next key stops that reading before its end: once it has read the page to its end, Orca
        # may have left focus on the page's last control.
        "Rollcard4 at load": [r"^Finished loading Rollcard 4\.$", r"^Generate Rollcards$", r"^push button$",
                              r"^Student ID to search for$", r"^entry$", r"^Exit$", r"^push button$",
                              r"^Search for ID$", r"^push button$", r"^grayed$"],
        "message box": [r"^Missing Data Must enter a value to search\.$"],
        "input box": [r"^Required Value\.$", r"^Enter a Search value entry\.$"],
        # Tabbing back into the search box holding 100: Firefox at times reads only the selection.
        "back in the box": [([r"^Search value entry 100 selected\.$"], [r"^100$", r"^selected$"])],
        "ID box": [r"^Student ID to search for entry\.$"],
        # Where Orca stays in focus mode through the boxes. Firefox tells a box taking focus as a window
        # activated, which Orca 43 takes for another application: it starts that in browse mode.
        "focus mode kept": ("chromium",),
    },
    48: {
        "button": r" button\.$",
        "list box": [r"^list box$"],
        # At load Orca 48 tells the main region and the focused button, and reads no further.
        "Rollcard4 at load": [r"^main content Rollcard 4$", r"^Generate Rollcards button\.$"],
        "message box": [r"^Missing Data Must enter a value to search$"],
        # Orca stays in focus mode, as in the window: no browse-mode key can take a digit typed at once.
        "input box": [r"^Required Value dialog$", r"^Enter a Search value entry\.$"],
        # Orca 48 says nothing here: as focus left the box for Search, the box's caret moved, and Orca
        # took that for where focus is.
        "back in the box": [],
        # Typing before Orca is in focus mode would go to browse mode's keys ("1": a heading).
        "ID box": [r"^Student ID to search for entry\.$", r"^Focus mode$"],
        # Orca 48 lets go of browse mode's keys only after it says "Focus mode": a digit typed within
        # a few milliseconds of it is swallowed (Rollcard4's window is no application: the report is
        # read in browse mode, and the box is come to from there). A learner hears the box out
        # before typing; the check has Orca read the line under review (a key Orca takes itself;
        # where-am-I in a page's box says nothing in this release) and types once that is read:
        # Orca has then let go.
        "ID box heard out": [([REVIEW_LINE], [r"."])],
        "focus mode kept": ("chromium", "firefox"),
    },
}


def focus_mode_kept(words):
    """Orca stays in focus mode from the window through a box and back, where the release and
    browser let it: no browse-mode key can take what is typed, however soon."""
    return [Never(r"^(Browse|Focus) mode$", words["focus mode kept"])]


def page_empty_search(times, words):
    """Tabulo1's empty-search loop: each time the box is emptied, Search insists through the message
    box and the input box, and every key typed lands where it must."""
    button = words["button"]
    kept = focus_mode_kept(words)
    steps = []
    for _ in range(times):
        steps += [
            (["Tab"], [([r"^Search value entry 100 selected\.$"], [r"^100$", r"^selected$"])]),
            (["BackSpace", "shift+Tab"], [r"^Search" + button]),
            (["space"], words["message box"] + [r"^OK" + button] + kept),
            # The prompt once, and Orca in focus mode in the box: the first digit is no command.
            (["Return"], words["input box"] + kept),
            # The same result as before: nothing new is told.
            (["type:100", "Return"], [r"^Search" + button] + kept),
        ]
    return steps


def page_steps(release):
    """The pages' steps in the words of Orca `release` (a key of PAGE_WORDS)."""
    words = PAGE_WORDS[release]
    button = words["button"]
    repeat = int(__import__("os").environ.get("TABULO_ORCA_REPEAT", "1"))
    loop = page_empty_search(repeat, words)
    # The first time round, the box is come back to from Search, which it has just left.
    loop[0] = (loop[0][0], words["back in the box"])
    loop_kept = focus_mode_kept(words)
    return {
        "Tabulo1": [
            # Focus at load is told.
            ([], [r"^Duplicate array values\.$"] + words["list box"]),
            (["Tab"], [r"^Exit" + button]),
            # The empty copy is named as it takes focus, as on the desktop.
            (["shift+Tab"], [r"^Duplicate array values\.$"] + words["list box"]),
            (["Tab"], [r"^Exit" + button]),
            (["Tab"], [r"^Generate Array" + button]),
            (["space"], [r"^Original array values: 10 items\.$"]),
            (["shift+Tab"], [r"^Exit" + button]),
            (["shift+Tab", "shift+Tab"], [r"^Search value entry\.$"]),
            (["type:100"], []),
            (["shift+Tab"], [r"^Search" + button]),
            (["space"], [r"^The value was not found in the array\.$"]),
        ] + loop + [
            # A run-time error: the box read whole, its text over several lines, then OK; back on Search.
            (["Tab"], [([r"^Search value entry 100 selected\.$"], [r"^100$", r"^selected$"])]),
            (["type:x", "shift+Tab"], [r"^Search" + button]),
            (["space"], [r'^Run-time error Not a valid number: "\u2068?x\u2069?" is not a whole number\. Enter a '
                         r"whole number from -32768 to 32767\.\n\s*\n\s*The command was stopped; the program goes "
                         r"on\.$",
                         r"^OK" + button] + loop_kept),
            (["Return"], [r"^Search" + button] + loop_kept),
            # Ending: focus on the notice, which is read.
            (["Tab", "Tab", "Tab"], [r"^Exit" + button]),
            (["space"], [r"^Tabulo 1 has ended\. Reload the page to start it again\."]),
        ],
        "Rollcard4": [
            # Focus at load is told.
            ([], words["Rollcard4 at load"]),
            (["space"], [r"^Printed report: 5 rows\.$"]),
            # The report as a table (t: the next table), row by row: the class, then its six IDs; no
            # blank or rule lines.
            (["t"], [r"^Printed report$", r"^table with 5 rows 7 columns$", r"^Tarv113\.$"] + [r"^1\d{7}\.$"] * 6),
            (["Down"], [r"^Tarv126\.$"] + [r"^1\d{7}\.$"] * 6),
            (["Down"], [r"^Tarv148\.$"] + [r"^1\d{7}\.$"] * 6),
            (["Down"], [r"^Tarv237\.$"] + [r"^1\d{7}\.$"] * 6),
            (["Down"], [r"^Tarv254\.$"] + [r"^(?P<id>1\d{7})\.$"] + [r"^1\d{7}\.$"] * 5),
            (["Up"], [r"^Tarv237\.$"] + [r"^1\d{7}\.$"] * 6),
            (["Tab"], [r"^Generate Rollcards" + button]),
            (["Tab"], words["ID box"]),
            *words.get("ID box heard out", []),
            (["type:{id}", "Tab", "Tab"], [r"^Search for ID" + button]),
            (["space"], [r"^The ID was found at index \(5 , 2\)\. This is the Tarv254 class\.$"]),
            (["shift+Tab"], [r"^Exit" + button]),
            (["space"], [r"^Rollcard 4 has ended\. Reload the page to start it again\."]),
        ],
    }
