// What a screen reader is given on the pages, in each engine: each command's news once, in the
// window's own live region, in the desktop's words; bursts of clicks told as one; the printed report
// as a table; the ended notice focused; a reload that starts afresh.
// Usage: node speech.test.mjs   (the site folder in TABULO_WEB_SITE)
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {axNodes} from './a11y.mjs';
import {
    browserAndSite,
    click,
    dialog,
    focused,
    needs,
    openProgram,
    settled,
    waitState
} from './harness.mjs';

const {browser, site} = await browserAndSite();

// Opens a page that keeps every text its live region is given, in order.
async function open(program) {
    const opened = await openProgram(browser, site.url, program);
    await opened.page.evaluate(() => {
        window.told = [];
        const region = document.getElementById('said');
        // An emptied region says nothing.
        new MutationObserver(() => region.textContent && window.told.push(region.textContent.replace(/\u00a0$/, '')))
            .observe(region, {childList : true, characterData : true, subtree : true});
    });
    return opened;
}

// Waits until the live region has been given `count` texts in all; returns them.
async function told(page, count) {
    await page.waitForFunction(n => window.told.length >= n, count);
    return page.evaluate(() => window.told);
}

async function search(page, box, button, text) {
    await page.locator(`#${box}`).fill(text);
    await click(page, button);
}

// Per program: what is done, and the sentences the live region is given, as on the desktop.
const outcomes = {
    Tabulo1 : {
        run : async page => {
            await click(page, 'cmdGenerate');
            await told(page, 1);
            await click(page, 'cmdDuplicate');
            await told(page, 2);
            await search(page, 'txtSearch', 'cmdSearch', '100');
        },
        said : [
            'Original array values: 10 items.', 'Duplicate array values: 10 items.',
            'The value was not found in the array.'
        ]
    },
    Rollcard1 : {
        run : async page => {
            await click(page, 'cmdDisplay');
            await told(page, 1);
            await click(page, 'cmdDisplay');
        },
        said : [ 'Student IDs: 12 items.', 'Student IDs: 12 items added, 24 in all.' ]
    },
    Rollcard3 : {run : async page => await click(page, 'cmdDisplay'), said : [ 'Student IDs: 25 items.' ]},
    Rollcard4 : {
        run : async page => {
            await click(page, 'cmdGenerateRollcards');
            await told(page, 1);
            await search(page, 'txtSearchID', 'cmdSearch', '1');
        },
        said : [ 'Printed report: 5 rows.', 'The ID was not found in any class.' ]
    }
};

for (const [program, {run, said}] of Object.entries(outcomes)) {
    test(`${program}: each command's news is told once, in the desktop's words`, async () => {
        const {page, context} = await open(program);
        await run(page);
        assert.deepEqual(await told(page, said.length), said);
        // Labels are read as they are, never as news.
        assert.equal(await page.locator('.form [aria-live]').count(), 1);
        await context.close();
    });
}

test('a burst of clicks ends in one sentence that is up to date', async () => {
    const {page, context} = await open('Rollcard1');
    await page.evaluate(() => {
        for (let i = 0; i < 5; i++)
            document.getElementById('cmdDisplay').click();
    });
    await settled(page);
    assert.deepEqual(await told(page, 1), [ 'Student IDs: 60 items.' ]);
    await page.evaluate(() => {
        for (let i = 0; i < 3; i++)
            document.getElementById('cmdDisplay').click();
    });
    assert.deepEqual(await told(page, 2),
                     [ 'Student IDs: 60 items.', 'Student IDs: 36 items added, 96 in all.' ]);
    await context.close();
});

test('Tabulo1: a run-time error tells nothing, and the last result is not told again', async () => {
    const {page, context} = await open('Tabulo1');
    await click(page, 'cmdGenerate');
    await told(page, 1);
    await search(page, 'txtSearch', 'cmdSearch', '100');
    await told(page, 2);
    await page.locator('#txtSearch').fill('x');
    await page.locator('#cmdSearch').click();
    const box = dialog(page, 'Run-time error');
    await box.getByRole('button', {name : 'OK', exact : true}).click();
    await settled(page);
    // The next news comes straight after the search's: nothing was told in between.
    await click(page, 'cmdGenerate');
    assert.deepEqual(await told(page, 3), [
        'Original array values: 10 items.', 'The value was not found in the array.',
        'Original array values: 10 items.'
    ]);
    await context.close();
});

test('Rollcard4: the printed report is read as a table of its rows, drawn as before', async () => {
    const {page, context} = await open('Rollcard4');
    assert.equal(await page.$eval('#report', table => table.hidden), true, 'no empty table before printing');
    await click(page, 'cmdGenerateRollcards');
    const rows =
        await page.$$eval('#report tr', trs => trs.map(tr => [...tr.cells].map(td => td.textContent)));
    assert.equal(rows.length, 5);
    const classes = [ 'Tarv113', 'Tarv126', 'Tarv148', 'Tarv237', 'Tarv254' ];
    rows.forEach((cells, i) => {
        assert.equal(cells[0], classes[i]);
        assert.equal(cells.length, 7);
        for (const id of cells.slice(1))
            assert.match(id, /^1\d{7}$/);
    });
    assert.equal(await page.$eval('#print', pre => pre.getAttribute('aria-hidden')), 'true',
                 'the drawn lines are not read as well');
    // What is drawn holds the blank lines and rules as ever.
    const drawn = await page.$eval('#print', pre => pre.textContent.split('\n'));
    assert.ok(drawn.includes('') && drawn.some(line => /^_{20,}$/.test(line)));
    await context.close();
});

test('Rollcard4: the report is a table in the accessibility tree', needs('cdp'), async () => {
    const {page, context} = await open('Rollcard4');
    await click(page, 'cmdGenerateRollcards');
    const nodes = await axNodes(page, [ 'report', 'print' ]);
    // Not taken for a layout table, whose rows a screen reader does not offer.
    assert.equal(nodes.report.role, 'table');
    assert.equal(nodes.report.name, 'Printed report');
    assert.ok(!nodes.print || nodes.print.ignored);
    await context.close();
});

test('one main region, named by the window caption', needs('cdp'), async () => {
    const {page, context} = await open('Tabulo1');
    const nodes = await axNodes(page, [ 'main[aria-label]', 'section.form' ]);
    assert.equal(nodes['main[aria-label]'].role, 'main');
    assert.equal(nodes['main[aria-label]'].name, 'Tabulo 1');
    assert.ok(nodes['section.form'].ignored || nodes['section.form'].role !== 'region');
    await context.close();
});

test('Exit: focus goes to the ended notice', async () => {
    const {page, context} = await open('Rollcard2');
    await page.locator('#cmdExit').click();
    await waitState(page, 'ended');
    assert.equal(await page.evaluate(() => document.activeElement.className), 'ended-notice');
    assert.equal(await page.evaluate(() => document.activeElement.textContent),
                 'Rollcard 2 has ended. Reload the page to start it again.');
    await context.close();
});

test('Tabulo1: a reload starts afresh, whatever the browser restores', async () => {
    const {page, context} = await open('Tabulo1');
    await click(page, 'cmdGenerate');
    await page.locator('#txtSearch').fill('42');
    // A reload as F5 gives it: the browser may put the controls' last state back.
    await page.evaluate(() => {
        window.beforeReload = true;
        setTimeout(() => location.reload(), 0);
    });
    // Asked while the page is being replaced, a browser may find no document at all.
    for (;;) {
        const fresh =
            await page
                .evaluate(() => !window.beforeReload && document.documentElement?.dataset.state === 'ready')
                .catch(() => false);
        if (fresh)
            break;
        await new Promise(done => setTimeout(done, 50));
    }
    const controls = await page.evaluate(() => ['cmdDuplicate', 'cmdSearch', 'txtSearch'].map(
                                             id => [id, document.getElementById(id).disabled]));
    assert.deepEqual(controls, [ [ 'cmdDuplicate', true ], [ 'cmdSearch', true ], [ 'txtSearch', true ] ]);
    assert.equal(await page.$eval('#txtSearch', box => box.value), '');
    assert.equal(await focused(page), 'lstDupArr');
    await context.close();
});

test('Tabulo1: the boxes are named by their titles; the prompt is read once; typing goes into the box',
     async () => {
         const {page, context} = await open('Tabulo1');
         await click(page, 'cmdGenerate');
         await page.locator('#txtSearch').fill('');
         await page.locator('#cmdSearch').click();
         const message = dialog(page, 'Missing Data');
         await message.waitFor();
         // The box holds focus a moment, then OK has it.
         await page.waitForFunction(() => document.activeElement?.textContent === 'OK');
         assert.equal(await page.$eval('dialog[open]', d => d.getAttribute('aria-describedby')), null,
                      'its text is read as its content, not once more as a description');
         await page.keyboard.press('Enter');
         const input = dialog(page, 'Required Value');
         await input.waitFor();
         // Typed at once, before the box has focus: every key still lands in it.
         await page.keyboard.type('100');
         await page.waitForFunction(() => document.activeElement?.tagName === 'INPUT');
         const box = await page.$eval('dialog[open]', d => ({
             label : d.querySelector('input').getAttribute('aria-label'),
             prompt : d.querySelector('.text').getAttribute('aria-hidden'),
             value : d.querySelector('input').value
         }));
         assert.deepEqual(box, {label : 'Enter a Search value', prompt : 'true', value : '100'});
         await page.keyboard.press('Enter');
         await settled(page);
         assert.equal(await page.$eval('#lblSearchMsg', l => l.textContent), 'The value was not found in the array.');
         // Back on Search once the boxes are gone.
         await page.waitForFunction(() => document.activeElement?.id === 'cmdSearch');
         await context.close();
     });
