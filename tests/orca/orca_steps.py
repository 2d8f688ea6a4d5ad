"""What Orca must say at each step: per program, a table of keys pressed and the utterances
expected after them, in order (regular expressions, searched in each utterance)."""

# Orca echoes keys by default; these are left out when a failure reports what was said.
KEY_ECHO = {"tab", "left shift", "shift", "space", "down", "up", "return", "escape"} | set("0123456789")

STEPS = {
    "Tabulo1": [
        ([], [r"Tabulo 1 frame", r"Duplicate array values", r"list"]),
        (["Tab"], [r"Exit"]),
        (["Tab"], [r"Generate Array"]),
        (["space"], [r"Original array values"]),
        (["Tab"], [r"Duplicate Array"]),
        (["space"], [r"Duplicate array values:"]),
        (["Tab"], [r"Search"]),
        (["Tab"], [r"Search value"]),
        (["type:42"], []),
        (["Tab"], [r"List with 10 items"]),
        (["shift+Tab"], [r"Search value"]),
        (["Tab"], [r"List with 10 items"]),
        (["Down"], [r"."]),
        (["Down"], [r"."]),
        (["KP_Enter"], [r"of 10"]),
        (["KP_Up"], [r"."]),
        (["Insert+KP_Begin"], [r"."]),
        (["KP_Home"], [r"."]),
        (["KP_Home"], [r"."]),
        (["KP_Home"], [r"."]),
        (["KP_Page_Up"], [r"."]),
        (["KP_Right"], [r"XXX"]),
    ],
    "Rollcard4": [
        ([], [r"Rollcard 4 frame", r"Generate Rollcards"]),
        (["space"], [r"Printed report"]),
        (["KP_Up"], [r"."]),
        (["KP_Page_Up"], [r"."]),
        (["KP_Page_Up"], [r"."]),
        (["KP_Right"], [r"."]),
        (["KP_Right"], [r"."]),
        (["KP_Page_Up"], [r"."]),
        (["KP_Page_Up"], [r"."]),
        (["KP_Page_Up"], [r"."]),
        (["KP_Page_Up"], [r"."]),
        (["KP_Page_Up"], [r"."]),
        (["KP_Page_Up"], [r"XXX"]),
    ],
}
