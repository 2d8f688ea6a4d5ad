# What the desktop's application menu and software centre show of each program, one call a program:
# tabulo_describe(PROGRAM "menu name" "one-line summary" "first paragraph" "second paragraph")
tabulo_describe(Tabulo1
    "Tabulo1 Array Workbench"
    "Generate, copy and search an array of ten numbers"
    "Tabulo1 shows a fixed-size array at work. Generate fills an array with indices 1 to 10 with random whole numbers from 0 to 99 and lists them; Duplicate copies that array element by element into a second array and lists the copy."
    "Search looks for a typed value from the first index upwards and reports the index at which it is first found, or that it is not in the array. When the search box is empty, the program asks for a value in a dialog.")
tabulo_describe(Rollcard1
    "Rollcard1 ID List"
    "List ten student IDs kept in an array from index 0 to 9"
    "Rollcard1 stores a fixed table of ten seven-digit student IDs in an array whose indices run from 0 to 9."
    "Display IDs lists them in a list box under a heading, one ID a line; every click appends the whole list again.")
tabulo_describe(Rollcard2
    "Rollcard2 Numbered ID List"
    "List ten student IDs as a numbered table from an array from 1 to 10"
    "Rollcard2 stores a fixed table of ten seven-digit student IDs in an array whose indices run from 1 to 10."
    "Display IDs lists them as a two-column table in a list box: each line shows the index of the element and the ID stored there.")
tabulo_describe(Rollcard3
    "Rollcard3 IDs by Reference"
    "Change an array from -5 to 4 in a procedure that takes it by reference"
    "Rollcard3 stores ten student IDs in an array whose indices run from -5 to 4 and lists them."
    "It then passes the array by reference to a procedure that multiplies every ID by 100, and lists the array again: the caller sees the procedure's changes.")
tabulo_describe(Rollcard4
    "Rollcard4 Class Roster"
    "Fill, print and search a two-dimensional table of five classes"
    "Rollcard4 keeps a two-dimensional array of five classes, each row a course number followed by six student IDs. Generate Rollcards fills the IDs with random eight-digit numbers and prints the whole table onto the window."
    "Search for ID looks for a typed ID in every class and reports the row and column where it is found and the class that holds it.")
