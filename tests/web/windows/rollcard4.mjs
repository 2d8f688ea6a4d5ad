// Rollcard4's paths: the printed report of five classes and the search through its two dimensions.
// Its layout and start state come from the hand-written table of windows (windows.mjs).
import assert from 'node:assert/strict';

import {boxText, caption, click, printed} from '../harness.mjs';

import {badSearchText, fieldStarts, search} from './common.mjs';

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

export const Rollcard4 = {
    start : {print : ''}, // besides the table's controls: nothing printed

    async fill(page) { await click(page, 'cmdGenerateRollcards');},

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
        range : badSearchText.Long.range,
        after : {lblSearchMsg : ''}, // emptied before the text is converted
        cases : [
            ...badSearchText.Long.cases,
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
