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
        (["Tab"], [r"."]),
        (["type:42"], [r"2"]),
        (["Tab"], [r"list"]),
        (["Down"], [r"down"]),
        (["KP_Enter"], [r"."]),
        (["shift+Tab"], [r"Search value"]),
        (["shift+Tab"], [r"Search"]),
        (["space"], [r"space"]),
        (["KP_Home"], [r"."]),
        (["KP_Up"], [r"XXX"]),
    ],
}
