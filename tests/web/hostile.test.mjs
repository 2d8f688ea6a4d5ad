// The pages under a user who tries everything: every character of a box reaches the conversion (a
// NUL too), line breaks become spaces however they come in, undo survives a paste, a text longer
// than a box holds (524,288 characters, WebKit's most) is refused whole with a word why.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {
    boxText,
    browserAndSite,
    can,
    caption,
    click,
    dialog,
    engineName,
    lines,
    openProgram,
    paste,
    settled
} from './harness.mjs';

const {browser, site} = await browserAndSite();

const notDigit = 'U+0000 is not a digit 0 to 9, a space or a TAB.';
const noNumber = 'No number was given.';

// Chromium's DevTools drop: text dragged in from elsewhere and let go over the box.
async function drop(page, name, text) {
    const cdp = await page.context().newCDPSession(page);
    const box = await page.locator(`#${name}`).boundingBox();
    const x = box.x + box.width / 2, y = box.y + box.height / 2;
    const data = {items : [ {mimeType : 'text/plain', data : text} ], dragOperationsMask : 1};
    for (const type of ['dragEnter', 'dragOver', 'drop'])
        await cdp.send('Input.dispatchDragEvent', {type, x, y, data});
    await cdp.detach();
}

// Puts `text` into Tabulo1's search box the way `how` says, after emptying it.
async function enter(page, how, text) {
    const box = page.locator('#txtSearch');
    await box.fill('');
    if (how === 'typed')
        await box.evaluate((element, text) => {
            // What typing-style input (an input method, an on-screen keyboard) inserts.
            element.focus();
            document.execCommand('insertText', false, text);
        }, text);
    else if (how === 'pasted')
        await paste(page, box, text);
    else
        await drop(page, 'txtSearch', text);
}

// What Tabulo1's Search says of a text: the run-time error box's text, or the label's.
async function search(page) {
    await page.locator('#cmdSearch').click();
    await page.waitForFunction(() => document.querySelector('dialog[open]') ||
                                     document.documentElement.dataset.state === 'ready');
    const open = await page.evaluate(() => {
        const box = document.querySelector('dialog[open]');
        return box ? [ box.querySelector('.titlebar').textContent, box.textContent ] : null;
    });
    if (!open)
        return `label: ${await caption(page, 'lblSearchMsg')}`;
    await dialog(page, open[0]).getByRole('button', {name : 'OK', exact : true}).click();
    if (open[0] === 'Missing Data') {
        // The input box that follows insists on a value: give it one to end the command.
        const input = dialog(page, 'Required Value');
        await input.getByRole('textbox').fill('0');
        await input.getByRole('button', {name : 'OK', exact : true}).click();
        await settled(page);
    }
    return `${open[0]}: ${open[1]}`;
}

// The texts a bored student drops, pastes or types, and what the desktop's conversion says of each.
// `value` stands for the number at index 4 of the generated array.
const cases = [
    {how : 'typed', text : 'value\u0000x', says : notDigit},
    {how : 'typed', text : '7\u0000 5', says : notDigit},
    {how : 'typed', text : '\u0000value', says : notDigit},
    {how : 'pasted', text : '\n', box : ' ', says : noNumber},
    {how : 'pasted', text : '\r', box : ' ', says : noNumber},
    {how : 'pasted', text : '\r\n', box : ' ', says : noNumber},
    {how : 'pasted', text : 'value\n', box : 'value ', says : 'found'},
    {how : 'dropped', text : 'value\u0000x', says : notDigit, needs : 'cdp'},
    {how : 'dropped', text : '\n', box : ' ', says : noNumber, needs : 'cdp'},
];

test('Tabulo1: what the search box holds is what is converted, NULs and line breaks included', async () => {
    const {page, context} = await openProgram(browser, site.url, 'Tabulo1');
    await click(page, 'cmdGenerate');
    const value = (await lines(page, 'lstOrgArr'))[3];
    for (const c of cases.filter(c => !c.needs || can(page, c.needs))) {
        const text = c.text.replace('value', value);
        await enter(page, c.how, text);
        const label = JSON.stringify(c);
        assert.equal(await boxText(page, 'txtSearch'), (c.box ?? c.text).replace('value', value), `${label}: the box`);
        const said = await search(page);
        if (c.says === 'found')
            assert.match(said, /^label: The value was found in the array at index \d+\.$/, label);
        else
            assert.ok(said.startsWith('Run-time error: ') && said.includes(c.says), `${label}: ${said}`);
        await settled(page);
    }
    // A NUL typed into the input box reaches the search box, and the conversion, whole.
    await page.locator('#txtSearch').fill('');
    await page.locator('#cmdSearch').click();
    await dialog(page, 'Missing Data').getByRole('button', {name : 'OK', exact : true}).click();
    const input = dialog(page, 'Required Value').getByRole('textbox');
    await input.evaluate(element => {
        element.focus();
        document.execCommand('insertText', false, '7\u0000');
    });
    await page.keyboard.press('Enter');
    const error = dialog(page, 'Run-time error');
    await error.waitFor();
    assert.ok((await error.textContent()).includes(notDigit));
    await error.getByRole('button', {name : 'OK', exact : true}).click();
    await settled(page);
    assert.equal(await boxText(page, 'txtSearch'), '7\u0000');
    await context.close();
});

// Undo or redo in the focused box with the keyboard; WebKitGTK under its driver binds no key to
// them (not even after typing alone), so there the same editing command is given by name.
async function undo(page, again = false) {
    if (engineName === 'webkit')
        await page.evaluate(again => document.execCommand(again ? 'redo' : 'undo'), again);
    else
        await page.keyboard.press(again ? 'Control+Shift+z' : 'Control+z');
}

test('Tabulo1: undo and redo work after a paste that held a line break', async () => {
    const {page, context} = await openProgram(browser, site.url, 'Tabulo1');
    await click(page, 'cmdGenerate');
    const box = page.locator('#txtSearch');
    await box.fill('');
    await box.pressSequentially('12');
    await paste(page, box, '7\n5');
    assert.equal(await box.inputValue(), '127 5');
    await undo(page);
    assert.equal(await box.inputValue(), '12', 'undo takes back the paste, and only it');
    await undo(page, true);
    assert.equal(await box.inputValue(), '127 5', 'redo puts it back');
    await context.close();
});

test('Tabulo1: a text longer than the box holds is refused whole, with a word why', async () => {
    const {page, context} = await openProgram(browser, site.url, 'Tabulo1');
    await click(page, 'cmdGenerate');
    const box = page.locator('#txtSearch');
    await box.fill('');
    await box.pressSequentially('4');
    await paste(page, box, '9'.repeat(524289));
    assert.equal(await box.inputValue(), '4', 'nothing of it went in, nothing was cut');
    assert.deepEqual(await page.$eval('#text-refused', note => [note.getAttribute('role'), note.innerText]),
                     [ 'alert', 'The text was not put in the box: it has 524,289 characters, and the box holds at most 524,288.' ]);
    // One that fits goes in whole, and the conversion reports it as too large; the longest text
    // a box holds, blanks and a digit, is a number, as on the desktop.
    await box.fill('');
    await paste(page, box, '9'.repeat(40000));
    assert.equal((await box.inputValue()).length, 40000);
    assert.equal(await page.locator('#text-refused').count(), 0, 'the word why goes with the next insertion');
    assert.match(await search(page), /^Run-time error: .* is too large\./);
    await box.fill('');
    await paste(page, box, ' '.repeat(524287) + '5');
    assert.match(await search(page), /^label: The value was (not )?found in the array/);
    await context.close();
});

// Where a stray click can land while a box is open: its text, its title bar, the dimmed page
// around it, the window behind it.
const strayClicks = {
    text : async (page, box) => box.locator('.text').click(),
    title : async (page, box) => box.locator('.titlebar').click(),
    backdrop : async page => page.mouse.click(3, 3),
    window : async page => {
        const at = await page.locator('#cmdGenerate').boundingBox();
        await page.mouse.click(at.x + at.width / 2, at.y + at.height / 2);
    },
};

test('Tabulo1: a click anywhere while a box is open leaves the keyboard in the box', async () => {
    const {page, context} = await openProgram(browser, site.url, 'Tabulo1');
    await click(page, 'cmdGenerate');
    const values = await lines(page, 'lstOrgArr');
    for (const [where, stray] of Object.entries(strayClicks)) {
        await page.locator('#txtSearch').fill('');
        await page.locator('#cmdSearch').click();
        const message = dialog(page, 'Missing Data');
        await message.waitFor();
        await stray(page, message);
        await page.keyboard.press(where === 'title' ? 'Space' : 'Enter'); // OK, as a button takes either
        const input = dialog(page, 'Required Value');
        await input.waitFor();
        await stray(page, input);
        await page.keyboard.type(values[1]);
        await page.keyboard.press('Enter');
        await settled(page);
        assert.equal(await page.locator('dialog[open]').count(), 0, `${where}: both boxes answered`);
        assert.equal(await boxText(page, 'txtSearch'), values[1], `${where}: the typed value arrived`);
        assert.equal(await caption(page, 'lblSearchMsg'),
                     `The value was found in the array at index ${values.indexOf(values[1]) + 1}.`, where);
    }
    await context.close();
});

test('Tabulo1: keys in a fast burst all arrive, in order', async () => {
    const {page, context} = await openProgram(browser, site.url, 'Tabulo1');
    await click(page, 'cmdGenerate');
    const values = await lines(page, 'lstOrgArr');
    for (const round of [1, 2, 3]) {
        await page.locator('#txtSearch').fill('');
        await page.$eval('#cmdSearch', button => button.focus());
        // Search, OK on the message box, the value, OK on the input box: as fast as the driver goes.
        for (const key of ['Enter', 'Enter', ...values[round], 'Enter'])
            await page.keyboard.press(key);
        await settled(page);
        assert.equal(await page.locator('dialog[open]').count(), 0, `round ${round}: no box left open`);
        assert.equal(await boxText(page, 'txtSearch'), values[round], `round ${round}: every key of the value`);
        assert.equal(await caption(page, 'lblSearchMsg'),
                     `The value was found in the array at index ${values.indexOf(values[round]) + 1}.`);
    }
    await context.close();
});

test('Rollcard1: a list of 24,000 lines keeps every line, draws only those in view, reads its place', async () => {
    const {page, context} = await openProgram(browser, site.url, 'Rollcard1');
    // 2,000 clicks of Display IDs, as a flood of clicks gives them.
    await page.evaluate(async () => {
        const button = document.getElementById('cmdDisplay');
        for (let i = 0; i < 2000; i++)
            button.click();
        while (document.documentElement.dataset.state !== 'ready')
            await new Promise(done => setTimeout(done, 0));
    });
    const all = await lines(page, 'lstIDs');
    assert.equal(all.length, 24000, 'every line kept');
    assert.deepEqual(all.slice(12, 24), all.slice(0, 12), 'each click appends the same dozen');
    const shown = () => page.$eval('#lstIDs', list => {
        const options = [...list.querySelectorAll('[role=option]') ];
        const box = list.getBoundingClientRect();
        return {
            drawn : options.length,
            visible : options.filter(o => {
                const r = o.getBoundingClientRect();
                return r.bottom > box.top && r.top < box.bottom;
            }).map(o => [o.textContent, Number(o.getAttribute('aria-posinset')), Number(o.getAttribute('aria-setsize'))]),
        };
    });
    let seen = await shown();
    assert.ok(seen.drawn < 40, `${seen.drawn} lines drawn`);
    assert.deepEqual(seen.visible[0], [ all[0], 1, 24000 ], 'the first line, 1 of 24,000');
    // End goes to the last line; it is drawn, in view, and says it is the last.
    await page.locator('#lstIDs').click();
    await page.keyboard.press('End');
    seen = await shown();
    assert.deepEqual(seen.visible.at(-1), [ all[23999], 24000, 24000 ], 'the last line, 24,000 of 24,000');
    assert.ok(seen.drawn < 40, `${seen.drawn} lines drawn at the end`);
    const selected = await page.$eval('#lstIDs', list => {
        const option = document.getElementById(list.getAttribute('aria-activedescendant'));
        return [option.textContent, option.getAttribute('aria-selected'), option.getAttribute('aria-posinset')];
    });
    assert.deepEqual(selected, [ all[23999], 'true', '24000' ]);
    // A click on a line in view selects that line.
    await page.keyboard.press('PageUp');
    const target = await page.$eval('#lstIDs', list => {
        const box = list.getBoundingClientRect();
        const option = [...list.querySelectorAll('[role=option]') ].find(o => o.getBoundingClientRect().top > box.top + 20);
        const r = option.getBoundingClientRect();
        return {x : r.left + 10, y : r.top + r.height / 2, at : Number(option.getAttribute('aria-posinset'))};
    });
    await page.mouse.click(target.x, target.y);
    const now = await page.$eval('#lstIDs', list => document.getElementById(list.getAttribute('aria-activedescendant'))
                                                       .getAttribute('aria-posinset'));
    assert.equal(Number(now), target.at);
    await context.close();
});

test('Tabulo1: twenty Search clicks fired at once by a script bring up one error box', async () => {
    const {page, context} = await openProgram(browser, site.url, 'Tabulo1');
    await click(page, 'cmdGenerate');
    await page.locator('#txtSearch').fill('abc');
    await page.evaluate(() => {
        for (let i = 0; i < 20; i++)
            document.getElementById('cmdSearch').click();
    });
    const box = dialog(page, 'Run-time error');
    await box.waitFor();
    await box.getByRole('button', {name : 'OK', exact : true}).click();
    await settled(page);
    assert.equal(await page.locator('dialog[open]').count(), 0, 'no second box');
    // The window still takes clicks as before.
    await page.locator('#txtSearch').fill((await lines(page, 'lstOrgArr'))[0]);
    await click(page, 'cmdSearch');
    assert.match(await caption(page, 'lblSearchMsg'), /^The value was found in the array at index \d+\.$/);
    await context.close();
});

test('Rollcard1: printed, the window says it is a picture of itself and how much of its list shows',
     {skip : engineName === 'chromium' ? false : 'only chromium emulates print media'}, async () => {
         const {page, context} = await openProgram(browser, site.url, 'Rollcard1');
         for (let i = 0; i < 3; i++)
             await click(page, 'cmdDisplay');
         await page.emulateMedia({media : 'print'});
         const printed = await page.evaluate(() => {
             const note = document.getElementById('print-note');
             return {
                 note : note && getComputedStyle(note).display !== 'none' ? note.innerText : '',
                 title : getComputedStyle(document.querySelector('.form .titlebar')).printColorAdjust,
                 link : getComputedStyle(document.querySelector('.site-link')).display
             };
         });
         assert.match(printed.note,
                      /^A picture of the Rollcard window as it is on screen; its lists show the lines in view \(Student IDs: lines 1 to \d+ of 36\)\.$/);
         assert.equal(printed.title, 'exact', 'the title bar prints in its own colours');
         assert.equal(printed.link, 'none');
         await context.close();
     });
