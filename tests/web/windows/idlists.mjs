// The three ID list viewers' paths: Display appends its block of lines at each click. Their layout
// and start state come from the hand-written table of windows (windows.mjs).
import assert from 'node:assert/strict';

import {click, lines} from '../harness.mjs';

import {expectSelectedVisible, fieldStarts, rule15, rule25, selectedLine, twice} from './common.mjs';

// The one set of paths of the three viewers; each lists its own block of lines per click.
function idList(block) {
    return {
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

export const Rollcard1 = idList([
    'ID List for this class', rule15, '1239080', '5023360', '8544525', '6395843', '1588897', '3692159',
    '7826614', '9652183', '7946162', '9632580'
]);

export const Rollcard2 = idList([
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
export const Rollcard3 = idList([
    'Rollcard before modifications', rule15, ...tableA, '', 'Rollcard After modifications', rule15,
    ...tableA.map(id => `${id}00`)
]);
