// Tabulo1's paths through its window, with the desktop's exact texts. Its layout and start state
// come from the hand-written table of windows (windows.mjs).
import assert from 'node:assert/strict';

import {axNodes} from '../a11y.mjs';
import {boxText, can, caption, click, lines, settled} from '../harness.mjs';

import {badSearchText, expectSelectedVisible, search, selectedLine} from './common.mjs';

const tabulo1Found = (values, value) =>
    `The value was found in the array at index ${values.indexOf(value) + 1}.`;
const tabulo1NotFound = 'The value was not found in the array.';

export const Tabulo1 = {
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
        // A screen reader meets a modal dialog named by its title, inside an application (the box lies
        // outside the window's own), and nothing of the window behind.
        if (can(page, 'cdp')) {
            const inner = 'dialog[open] > [role=dialog]';
            const ax = await axNodes(page, [ 'dialog[open]', inner, 'cmdGenerate', 'lstOrgArr' ]);
            assert.deepEqual([ ax['dialog[open]'].role, ax['dialog[open]'].name ], [ 'application', 'Missing Data' ]);
            assert.deepEqual([ ax[inner].role, ax[inner].name, ax[inner].properties.modal ],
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
        range : badSearchText.Integer.range,
        after : {},
        cases : [
            ...badSearchText.Integer.cases,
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
