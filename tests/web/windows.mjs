// The five windows as the browser tests expect them: layout places (twips, as in each layout table),
// start states, accessible names, and each program's paths with the desktop's exact texts.
import assert from 'node:assert/strict';

import {axNodes} from './a11y.mjs';
import {boxText, can, caption, click, lines, printed, settled} from './harness.mjs';

// Where each TAB-separated field of each line starts, in px from the left of `selector`'s element:
// one entry per text node (a list line, or a printed line), as the browser laid the text out.
export const fieldStarts = (page, selector) => page.$eval(selector, box => {
    const left = box.getBoundingClientRect().left;
    const walker = document.createTreeWalker(box, NodeFilter.SHOW_TEXT);
    const out = [];
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        const text = node.textContent.replace(/\n$/, '');
        const starts = [];
        for (let at = 0; at <= text.length; at = text.indexOf('\t', at) + 1) {
            if (at < text.length && text[at] !== '\t') {
                const range = document.createRange();
                range.setStart(node, at);
                range.setEnd(node, at + 1);
                starts.push(Math.round(range.getBoundingClientRect().left - left));
            }
            if (text.indexOf('\t', at) < 0)
                break;
        }
        const whole = document.createRange();
        whole.selectNodeContents(node);
        out.push({text, starts, right : whole.getBoundingClientRect().right - left});
    }
    return out;
});

const control = (name, kind, caption, twips, enabled = true, accessibleName = undefined) =>
    ({name, kind, caption, twips, enabled, accessibleName});

const rule15 = '='.repeat(15);
const rule25 = '='.repeat(25);
const twice = block => [...block, ...block];

// ---- Tabulo1 -------------------------------------------------------------------------------------

const tabulo1Found = (values, value) =>
    `The value was found in the array at index ${values.indexOf(value) + 1}.`;
const tabulo1NotFound = 'The value was not found in the array.';

async function search(page, box, button, text) {
    await page.locator(`#${box}`).fill(text);
    await click(page, button);
}

// The selected line of a list box: the option marked selected, else the active descendant.
export const selectedLine = (page, list) => page.$eval(`#${list}`, box => {
    const options = [...box.querySelectorAll('[role=option]') ];
    const active = box.getAttribute('aria-activedescendant');
    const index = options.findIndex(o => o.getAttribute('aria-selected') === 'true');
    return index >= 0 ? index : options.findIndex(o => active && o.id === active);
});

// After arrow keys the selected line is inside the list's visible part, which scrolled to it.
async function expectSelectedVisible(page, list) {
    const seen = await page.$eval(`#${list}`, box => {
        const option = [...box.querySelectorAll('[role=option]') ].find(
            o => o.getAttribute('aria-selected') === 'true' ||
                 o.id === box.getAttribute('aria-activedescendant'));
        const b = box.getBoundingClientRect();
        const o = option.getBoundingClientRect();
        return {inside : o.top >= b.top - 0.5 && o.bottom <= b.bottom + 0.5, scrolled : box.scrollTop};
    });
    assert.ok(seen.inside, `the selected line of ${list} is in view`);
    return seen.scrolled;
}

const Tabulo1 = {
    form : 'frmTabulo1',
    caption : 'Tabulo 1',
    client : [ 5565, 5235 ],
    controls : [
        control('cmdGenerate', 'button', 'Generate Array', [ 2040, 240, 1455, 495 ]),
        control('cmdExit', 'button', 'Exit', [ 4800, 4560, 615, 375 ]),
        control('lstDupArr', 'listbox', '', [ 3720, 960, 1215, 2595 ], true, 'Duplicate array values'),
        control('lstOrgArr', 'listbox', '', [ 600, 960, 1215, 2595 ], false, 'Original array values'),
        control('txtSearch', 'textbox', '', [ 3120, 3720, 1215, 495 ], false, 'Search value'),
        control('cmdSearch', 'button', 'Search', [ 1320, 3720, 1215, 495 ], false),
        control('cmdDuplicate', 'button', 'Duplicate Array', [ 2040, 1320, 1455, 615 ], false),
        control('lblOrgArr', 'label', 'Original Array', [ 600, 240, 1215, 495 ]),
        control('lblDuplArr', 'label', 'Duplicate Array', [ 3720, 240, 1215, 495 ]),
        control('lblSearchMsg', 'label', '', [ 1320, 4440, 3255, 495 ]),
    ],
    start : {
        lstDupArr : [],
        lstOrgArr : [],
        txtSearch : '',
        cmdGenerate : 'Generate Array',
        cmdSearch : 'Search',
        cmdDuplicate : 'Duplicate Array',
        cmdExit : 'Exit',
        lblOrgArr : 'Original Array',
        lblDuplArr : 'Duplicate Array',
        lblSearchMsg : ''
    },
    startFocus : 'lstDupArr',
    explicitColours : {lstOrgArr : [ 'rgb(255, 192, 128)', 'rgb(0, 0, 128)' ]},

    async fill(page) {
        await click(page, 'cmdGenerate');
        await click(page, 'cmdDuplicate');
    },

    async mainPath({page, click, typeInto}) {
        await click('cmdGenerate');
        const values = await lines(page, 'lstOrgArr');
        assert.equal(values.length, 10);
        for (const v of values)
            assert.match(v, /^(\d|[1-9]\d)$/, 'a whole number from 0 to 99');
        assert.deepEqual(await lines(page, 'lstDupArr'), []);
        for (const name of ['cmdDuplicate', 'cmdSearch', 'txtSearch'])
            assert.ok(await page.locator(`#${name}`).isEnabled(), `${name} enabled after Generate`);
        assert.equal(await page.$eval('#lstOrgArr', e => e.getAttribute('aria-disabled')), 'true');

        await click('cmdDuplicate');
        assert.deepEqual(await lines(page, 'lstDupArr'), values);

        for (const i of [0, 3, 9]) {
            await typeInto('txtSearch', values[i]);
            await click('cmdSearch');
            assert.equal(await caption(page, 'lblSearchMsg'), tabulo1Found(values, values[i]));
        }
        for (const absent of ['100', '-1', '32767', '-32768']) {
            await typeInto('txtSearch', absent);
            await click('cmdSearch');
            assert.equal(await caption(page, 'lblSearchMsg'), tabulo1NotFound, absent);
        }

        // A second Generate draws afresh and empties only the copy's list.
        await click('cmdGenerate');
        assert.deepEqual(await lines(page, 'lstDupArr'), []);
        assert.equal(await caption(page, 'lblSearchMsg'), tabulo1NotFound);
        assert.equal(await boxText(page, 'txtSearch'), '-32768');
        assert.equal((await lines(page, 'lstOrgArr')).length, 10);
    },

    async keyboard({page, expectFocus, press}) {
        await expectFocus('lstDupArr', 'start');
        await press('Tab');
        await expectFocus('cmdExit', 'tab index 8 after 7');
        await press('Tab');
        await expectFocus('cmdGenerate');
        await press('Space');
        const values = await lines(page, 'lstOrgArr');
        assert.equal(values.length, 10, 'Space pressed Generate');
        await expectFocus('cmdGenerate', 'focus stays on the pressed button');
        for (const name of ['cmdExit', 'lstDupArr', 'txtSearch', 'cmdSearch', 'cmdDuplicate']) {
            await press('Shift+Tab');
            await expectFocus(name, 'backwards through the tab index, the new enabled controls included');
        }
        await press('Enter');
        assert.deepEqual(await lines(page, 'lstDupArr'), values, 'Enter pressed Duplicate');
        await press('Tab');
        await press('Tab');
        await expectFocus('txtSearch');
        await page.keyboard.type(values[5]);
        await press('Shift+Tab');
        await expectFocus('cmdSearch');
        await press('Enter');
        assert.equal(await caption(page, 'lblSearchMsg'), tabulo1Found(values, values[5]));

        await press('Tab');
        await press('Tab');
        await expectFocus('lstDupArr');
        await press('ArrowDown');
        const first = await selectedLine(page, 'lstDupArr');
        assert.ok(first >= 0, 'a line is selected');
        for (let k = 0; k < 3; ++k)
            await press('ArrowDown');
        await press('ArrowUp');
        assert.equal(await selectedLine(page, 'lstDupArr'), first + 2);
        await expectSelectedVisible(page, 'lstDupArr');
        assert.deepEqual(await lines(page, 'lstDupArr'), values, 'selecting changes no line');
        assert.equal(await caption(page, 'lblSearchMsg'), tabulo1Found(values, values[5]), 'nor the result');
    },

    // The empty search box loop: "Missing Data", then "Required Value", until a value is typed.
    async dialogs({page, dialog}) {
        await click(page, 'cmdGenerate');
        const values = await lines(page, 'lstOrgArr');
        const generate = await page.locator('#cmdGenerate').boundingBox();
        await page.locator('#cmdSearch').click();

        const expectMessage = async () => {
            const box = dialog('Missing Data');
            await box.waitFor();
            assert.ok((await box.innerText()).includes('Must enter a value to search'));
            assert.equal(await box.getByRole('button').count(), 1, 'a message box has OK only');
            assert.equal(await box.getByRole('textbox').count(), 0);
            await box.getByRole('button', {name : 'OK', exact : true}).waitFor();
            return box;
        };
        const expectInput = async () => {
            const box = dialog('Required Value');
            await box.waitFor();
            assert.ok((await box.innerText()).includes('Enter a Search value'));
            assert.equal(await box.getByRole('textbox').inputValue(), '', 'the input box starts empty');
            await box.getByRole('button', {name : 'OK', exact : true}).waitFor();
            await box.getByRole('button', {name : 'Cancel', exact : true}).waitFor();
            return box;
        };

        let box = await expectMessage();
        // A screen reader meets a modal dialog named by its title, and nothing of the window behind.
        if (can(page, 'cdp')) {
            const ax = await axNodes(page, [ 'dialog[open]', 'cmdGenerate', 'lstOrgArr' ]);
            assert.deepEqual(
                [ ax['dialog[open]'].role, ax['dialog[open]'].name, ax['dialog[open]'].properties.modal ],
                [ 'dialog', 'Missing Data', true ]);
            assert.ok(ax.cmdGenerate.ignored && ax.lstOrgArr.ignored,
                      'the window is out of the tree while the box is open');
        } else {
            // Where the engine shows no accessibility tree: the dialog is modal, which takes the
            // window behind out of it.
            assert.ok(await page.$eval('dialog[open]', d => d.matches(':modal')), 'a modal dialog');
        }
        // Nothing behind a modal dialog takes a click.
        await page.mouse.click(generate.x + generate.width / 2, generate.y + generate.height / 2);
        await box.getByRole('button', {name : 'OK', exact : true}).click();
        box = await expectInput();
        // Cancel gives empty text, whatever was typed, so the loop insists again.
        await box.getByRole('textbox').pressSequentially('7');
        await page.keyboard.press('Escape');
        box = await expectMessage();
        await page.keyboard.press('Enter');
        box = await expectInput();
        await box.getByRole('textbox').pressSequentially('8');
        await box.getByRole('button', {name : 'Cancel', exact : true}).click();
        box = await expectMessage();
        assert.equal(await boxText(page, 'txtSearch'), '', 'a cancelled value never reaches the search box');
        await page.keyboard.press('Escape'); // on a box with OK only, Escape is OK
        box = await expectInput();
        await box.getByRole('button', {name : 'OK', exact : true}).click(); // OK on empty text insists again
        box = await expectMessage();
        await page.keyboard.press('Enter');
        box = await expectInput();
        await box.getByRole('textbox').pressSequentially(values[4]);
        await page.keyboard.press('Enter');
        await box.waitFor({state : 'hidden'});
        await settled(page);

        assert.equal(await page.locator('dialog[open]').count(), 0);
        assert.equal(await boxText(page, 'txtSearch'), values[4], 'the typed value lands in the search box');
        assert.equal(await caption(page, 'lblSearchMsg'), tabulo1Found(values, values[4]));
        assert.deepEqual(await lines(page, 'lstOrgArr'), values, 'the click behind the dialog did nothing');
    },

    dialogPath : {
        async open(page) {
            await page.locator('#txtSearch').fill('');
            await page.locator('#cmdSearch').click();
            await page.getByRole('dialog', {name : 'Missing Data', exact : true}).waitFor();
        },
    },

    badText : {
        box : 'txtSearch',
        button : 'cmdSearch',
        range : 'from -32768 to 32767',
        after : {},
        cases : [
            {text : '   ', says : 'No number was given.'},
            {text : 'abc', says : '"\u2068abc\u2069" is not a whole number.'},
            {text : '2.5', says : '"\u20682.5\u2069" is not a whole number.'},
            {text : '32768', says : '"\u206832768\u2069" is too large.'},
            {text : '-32769', says : '"\u2068-32769\u2069" is too small.'},
            {text : '<b>12</b>', says : '"\u2068<b>12</b>\u2069" is not a whole number.'},
            // A no-break space looks like a blank but is none: the message shows it as its code point.
            {text : '7\u00a0', says : '"\u20687<U+00A0>\u2069" is not a whole number: U+00A0 is not a digit'},
            // A right-to-left override inside the quote cannot reorder the words around it.
            {text : '\u202e12', says : '"\u2068<U+202E>12\u2069" is not a whole number'},
            // A pasted line break becomes a space, as in the desktop's one-line boxes: "7 5" is refused.
            {text : '7\r\n5', pasted : '7 5', says : '"\u20687 5\u2069" is not a whole number.'},
        ],
        async stillWorks(page) {
            const values = await lines(page, 'lstOrgArr');
            await search(page, 'txtSearch', 'cmdSearch', values[7]);
            assert.equal(await caption(page, 'lblSearchMsg'), tabulo1Found(values, values[7]));
        },
    },
};

// ---- the ID list viewers -------------------------------------------------------------------------

function idList(form, caption, list, block) {
    return {
        form,
        caption,
        client : [ 4680, 3195 ],
        controls : [
            control('cmdExit', 'button', 'Exit', [ 3720, 2640, 735, 495 ]),
            control('lstIDs', 'listbox', '', list, true, 'Student IDs'),
            control('cmdDisplay', 'button', 'Display IDs', [ 1680, 480, 1215, 495 ]),
        ],
        start : {lstIDs : [], cmdExit : 'Exit', cmdDisplay : 'Display IDs'},
        startFocus : 'cmdDisplay',

        async fill(page) { await click(page, 'cmdDisplay'); },

        async mainPath({page, click}) {
            await click('cmdDisplay');
            assert.deepEqual(await lines(page, 'lstIDs'), block);
            await this.columns?.(page);
            await click('cmdDisplay');
            assert.deepEqual(await lines(page, 'lstIDs'), twice(block), 'each click appends the block again');
        },

        async keyboard({page, expectFocus, press}) {
            await expectFocus('cmdDisplay', 'start');
            await press('Enter');
            assert.deepEqual(await lines(page, 'lstIDs'), block, 'Enter pressed Display');
            await press('Space');
            assert.deepEqual(await lines(page, 'lstIDs'), twice(block), 'Space pressed Display');
            await press('Tab');
            await expectFocus('lstIDs');
            await press('ArrowDown');
            const first = await selectedLine(page, 'lstIDs');
            assert.ok(first >= 0, 'a line is selected');
            for (let k = 0; k < block.length; ++k)
                await press('ArrowDown');
            assert.equal(await selectedLine(page, 'lstIDs'), first + block.length);
            assert.ok(await expectSelectedVisible(page, 'lstIDs') > 0,
                      'the list scrolled to the selected line');
            await press('ArrowUp');
            assert.equal(await selectedLine(page, 'lstIDs'), first + block.length - 1);
            await press('Tab');
            await expectFocus('cmdExit');
            await press('Shift+Tab');
            await press('Shift+Tab');
            await expectFocus('cmdDisplay');
            assert.deepEqual(await lines(page, 'lstIDs'), twice(block), 'the keys changed no line');
        },
    };
}

const Rollcard1 = idList('frmRollcard1', 'Rollcard', [ 1200, 1440, 2295, 1035 ], [
    'ID List for this class', rule15, '1239080', '5023360', '8544525', '6395843', '1588897', '3692159',
    '7826614', '9652183', '7946162', '9632580'
]);

const Rollcard2 = idList('frmRollcard2', 'Rollcard 2', [ 840, 1440, 3015, 1035 ], [
    'Student #\tID', rule25, '1\t\t1588897', '2\t\t8578266', '3\t\t3692159', '4\t\t5023360', '5\t\t6395843',
    '6\t\t1444525', '7\t\t9652183', '8\t\t7946162', '9\t\t9632580', '10\t\t5236692'
]);

// The numbered table's two columns: every ID starts where the heading's "ID" starts, after a real
// gap, and every line ends inside the list's visible width.
Rollcard2.columns = async page => {
    const rows = await fieldStarts(page, '#lstIDs');
    const width = await page.$eval('#lstIDs', list => list.clientWidth);
    const [heading] = rows;
    assert.equal(heading.starts.length, 2);
    for (const row of rows.slice(2, 12)) {
        assert.equal(row.starts.length, 2, row.text);
        assert.equal(row.starts[1], heading.starts[1], `${row.text}: the ID under the heading's ID`);
        assert.ok(row.right < width, `${row.text}: inside the list`);
    }
};

const tableA = [
    '1588897', '8578266', '3692159', '5023360', '6395843', '1444525', '9652183', '7946162', '9632580',
    '5236692'
];
const Rollcard3 = idList('frmRollcard2', 'Rollcard 2', [ 840, 1440, 3015, 1035 ], [
    'Rollcard before modifications', rule15, ...tableA, '', 'Rollcard After modifications', rule15,
    ...tableA.map(id => `${id}00`)
]);

// ---- Rollcard4 -----------------------------------------------------------------------------------

const courses = [ 113, 126, 148, 237, 254 ];

// The 26-line report: six empty lines, then per class an empty line, its row, an empty line and an
// underline. Returns the table's IDs by row and column (columns 2 to 7 as in the table).
async function readReport(page) {
    const report = await printed(page);
    assert.equal(report.length, 26);
    const ids = {};
    report.slice(0, 6).forEach(line => assert.equal(line, ''));
    courses.forEach((course, k) => {
        const [blank, row, gap, underline] = report.slice(6 + 4 * k, 10 + 4 * k);
        assert.equal(blank, '');
        assert.equal(gap, '');
        assert.equal(underline, '_'.repeat(100));
        assert.match(row, new RegExp(`^Tarv${course}\\t(1\\d{7}\\t){6}$`), row);
        row.split('\t').slice(1, 7).forEach((id, j) => { ids[`${k + 1},${j + 2}`] = id; });
    });
    return ids;
}

const rollcard4Found = (row, column) =>
    `The ID was found at index (${row} , ${column}). This is the Tarv${courses[row - 1]} class.`;
const rollcard4NotFound = 'The ID was not found in any class.';

const Rollcard4 = {
    form : 'frmRollcard4',
    caption : 'Rollcard 4',
    client : [ 10020, 7545 ],
    controls : [
        control('cmdSearch', 'button', 'Search for ID', [ 2640, 6120, 1215, 495 ], false),
        control('cmdExit', 'button', 'Exit', [ 9240, 6960, 735, 495 ]),
        control('txtSearchID', 'textbox', '', [ 4080, 6120, 1215, 495 ], false, 'Student ID to search for'),
        control('cmdGenerateRollcards', 'button', 'Generate Rollcards', [ 3240, 240, 2175, 495 ]),
        control('lblSearchMsg', 'label', '', [ 1080, 6840, 7815, 495 ]),
    ],
    start : {
        cmdSearch : 'Search for ID',
        cmdExit : 'Exit',
        txtSearchID : '',
        cmdGenerateRollcards : 'Generate Rollcards',
        lblSearchMsg : '',
        print : ''
    },
    startFocus : 'cmdGenerateRollcards',

    async fill(page) { await click(page, 'cmdGenerateRollcards'); },

    async mainPath({page, click, typeInto}) {
        await click('cmdGenerateRollcards');
        const ids = await readReport(page);
        assert.equal(new Set(Object.values(ids)).size, 30,
                     'thirty IDs (a repeat is one in tens of thousands)');
        for (const name of ['cmdSearch', 'txtSearchID'])
            assert.ok(await page.locator(`#${name}`).isEnabled(), `${name} enabled after Generate`);
        for (const [row, column] of [[ 1, 2 ], [ 2, 3 ], [ 3, 5 ], [ 5, 7 ]]) {
            await typeInto('txtSearchID', ids[`${row},${column}`]);
            await click('cmdSearch');
            assert.equal(await caption(page, 'lblSearchMsg'), rollcard4Found(row, column));
        }
        for (const absent of ['126', '0', '9999999', '-2147483648']) {
            await typeInto('txtSearchID', absent);
            await click('cmdSearch');
            assert.equal(await caption(page, 'lblSearchMsg'), rollcard4NotFound, absent);
        }

        // The report sits beneath the controls, between the Generate button and the search row.
        const band = await page.evaluate(() => {
            const print = document.getElementById('print');
            const range = document.createRange();
            range.selectNodeContents(print);
            const ink = [...range.getClientRects() ].filter(r => r.width > 0);
            const top = Math.min(...ink.map(r => r.top));
            const bottom = Math.max(...ink.map(r => r.bottom));
            const right = Math.max(...ink.map(r => r.right));
            const client = print.offsetParent.getBoundingClientRect();
            const above = document.getElementById('cmdGenerateRollcards').getBoundingClientRect().bottom;
            const below = document.getElementById('cmdSearch').getBoundingClientRect().top;
            const z = e => +getComputedStyle(e).zIndex || 0;
            return {
                top,
                bottom,
                right,
                clientRight : client.right,
                above,
                below,
                beneath : z(print) <= z(document.getElementById('cmdExit'))
            };
        });
        assert.ok(band.top >= band.above, 'the report starts below the Generate button');
        assert.ok(band.bottom <= band.below, 'the report ends above the search row');
        assert.ok(band.right <= band.clientRight, 'every row line fits the window');

        // Each row's label and six IDs stand in the same seven columns from row to row.
        const rows = (await fieldStarts(page, '#print')).filter(line => line.text.startsWith('Tarv'));
        assert.equal(rows.length, 5);
        for (const row of rows) {
            assert.equal(row.starts.length, 7, row.text);
            assert.deepEqual(row.starts, rows[0].starts, `${row.text}: in the columns of the first row`);
        }
        for (let k = 1; k < 7; ++k)
            assert.ok(rows[0].starts[k] > rows[0].starts[k - 1] + 40, 'a real gap between columns');

        // A second Generate replaces the report; the search text and result stay.
        const shown = await caption(page, 'lblSearchMsg');
        await click('cmdGenerateRollcards');
        const again = await readReport(page);
        assert.notDeepEqual(again, ids);
        assert.equal(await caption(page, 'lblSearchMsg'), shown);
        assert.equal(await boxText(page, 'txtSearchID'), '-2147483648');
    },

    async keyboard({page, expectFocus, press}) {
        await expectFocus('cmdGenerateRollcards', 'start');
        await press('Tab');
        await expectFocus('cmdExit', 'the disabled search box is passed over');
        await press('Shift+Tab');
        await expectFocus('cmdGenerateRollcards');
        await press('Enter');
        const ids = await readReport(page);
        await press('Tab');
        await expectFocus('txtSearchID', 'now enabled, tab index 1');
        await page.keyboard.type(ids['4,6']);
        await press('Tab');
        await expectFocus('cmdExit');
        await press('Tab');
        await expectFocus('cmdSearch');
        await press('Space');
        assert.equal(await caption(page, 'lblSearchMsg'), rollcard4Found(4, 6), 'Space pressed Search');
    },

    dialogPath : {
        async open(page) {
            await page.locator('#txtSearchID').fill('abc');
            await page.locator('#cmdSearch').click();
            await page.getByRole('dialog', {name : 'Run-time error', exact : true}).waitFor();
        },
    },

    badText : {
        box : 'txtSearchID',
        button : 'cmdSearch',
        range : 'from -2147483648 to 2147483647',
        after : {lblSearchMsg : ''}, // emptied before the text is converted
        cases : [
            {text : '', says : 'No number was given.'},
            {text : 'abc', says : '"\u2068abc\u2069" is not a whole number.'},
            {text : '12.5', says : '"\u206812.5\u2069" is not a whole number.'},
            {text : '2147483648', says : '"\u20682147483648\u2069" is too large.'},
            {text : '-2147483649', says : '"\u2068-2147483649\u2069" is too small.'},
            // Full-width digits are digits of another script, not 0 to 9.
            {text : '\uff11\uff12', says : 'U+FF11 "\u2068\uff11\u2069" is not a digit 0 to 9'},
        ],
        async stillWorks(page) {
            const ids = await readReport(page);
            await search(page, 'txtSearchID', 'cmdSearch', ids['5,3']);
            assert.equal(await caption(page, 'lblSearchMsg'), rollcard4Found(5, 3));
        },
    },
};

export const windows = {
    Tabulo1,
    Rollcard1,
    Rollcard2,
    Rollcard3,
    Rollcard4
};
