// The arrays view of the pages in one browser engine: off and not even fetched until asked for,
// the switch kept in the address, each program's arrays as tables a screen reader reads with their
// headers, the marks of the last click, and its replay by keys.
// Usage: TABULO_ENGINE=chromium|firefox|webkit node arrays.test.mjs   (the site in TABULO_WEB_SITE)
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {browserAndSite, click, dialog, lines, needs, openProgram, settled} from './harness.mjs';

const {browser, site} = await browserAndSite();

// The cells of the table captioned `name`, row by row, as text: header cells first.
const table = (page, name) => page.evaluate(name => {
    const t = [...document.querySelectorAll('#arrays-view table') ].find(t => t.caption.textContent === name);
    return t ? Array.from(t.rows, row => Array.from(row.cells, cell => cell.textContent)) : null;
}, name);
const step = page => page.locator('.arrays-steps + .arrays-step').textContent();
const switchState = page => page.evaluate(() => [ document.getElementById('arrays-switch').getAttribute('aria-checked'),
                                                  document.getElementById('arrays-view').hidden, location.hash ]);

async function showArrays(page) {
    await page.locator('#arrays-switch').click();
    await page.waitForFunction(() => document.querySelector('#arrays-view .arrays-step')?.textContent);
}

// Keys in the step buttons, where a keyboard user stands to replay.
async function keys(page, ...pressed) {
    await page.evaluate(() => document.querySelector('.arrays-steps button').focus());
    for (const key of pressed)
        await page.keyboard.press(key);
}

test('arrays: off until asked for, then shown, kept in the address and fetched only then', async () => {
    const {page, context, requests} = await openProgram(browser, site.url, 'Tabulo1');
    assert.deepEqual(await switchState(page), [ 'false', true, '' ]);
    assert.deepEqual(requests.filter(url => /arrays\.(js|css)$/.test(url)), []);
    await showArrays(page);
    assert.deepEqual(await switchState(page), [ 'true', false, '#arrays' ]);
    assert.ok(requests.some(url => url.endsWith('/arrays.js')));
    await page.locator('#arrays-switch').click();
    assert.deepEqual(await switchState(page), [ 'false', true, '' ]);
    await context.close();
});

test('arrays: Tabulo1 - the scan of Search cell by cell, replayed by keys', async () => {
    const {page, context, errors} = await openProgram(browser, site.url, 'Tabulo1');
    await showArrays(page);
    const orgName = 'intOrgArr: Integer, indices 1 to 10', dupName = 'intDupArr: Integer, indices 1 to 10';
    assert.deepEqual((await table(page, orgName))[0], [ 'Index', 'Value', 'Last click' ]);
    assert.deepEqual((await table(page, dupName))[10], [ '10', '0', '' ]); // untouched: its zero
    await click(page, 'cmdGenerate');
    await click(page, 'cmdDuplicate');
    await page.locator('#txtSearch').fill('100'); // never generated: the scan runs to the end
    await click(page, 'cmdSearch');
    const listed = await lines(page, 'lstOrgArr');
    const rows = await table(page, orgName);
    for (let i = 1; i <= 10; ++i)
        assert.deepEqual(rows[i], [ String(i), listed[i - 1], `read ${i}` ]);
    assert.equal(await step(page), `Step 10 of 10: read intOrgArr(10): ${listed[9]}`);
    // The header cells are headers to a screen reader: columns above, the index on each row.
    assert.equal(await page.locator('#arrays-view table:first-child th[scope=col]').count(), 3);
    assert.equal(await page.locator('#arrays-view table:first-child th[scope=row]').count(), 10);

    await keys(page, 'Home');
    assert.equal(await step(page), 'Before the last click, which took 10 steps. Next replays it.');
    await keys(page, 'ArrowRight', 'ArrowRight', 'ArrowRight', 'ArrowLeft');
    assert.equal(await step(page), `Step 2 of 10: read intOrgArr(2): ${listed[1]}`);
    const replay = await table(page, orgName);
    assert.deepEqual(replay.slice(1, 4).map(r => r[2]), [ 'read 1', 'read 2', '' ]);
    assert.equal(await page.$eval('#arrays-view [role=status]', e => e.getAttribute('aria-live')), 'polite');
    await keys(page, 'End');
    assert.equal(await step(page), `Step 10 of 10: read intOrgArr(10): ${listed[9]}`);
    assert.deepEqual(errors, []);
    await context.close();
});

test('arrays: Rollcard3 - one array under two names, before and after ModifyIds', async () => {
    const {page, context} = await openProgram(browser, site.url, 'Rollcard3');
    await showArrays(page);
    assert.equal(await page.locator('.arrays-tables').textContent(), 'No array yet: a command declares one as it runs.');
    await click(page, 'cmdDisplay');
    const name = 'lngIDs: Long, indices -5 to 4; also named ids by the procedure it was passed to ' +
                 '(local: as its command left it)';
    assert.deepEqual((await table(page, name))[1].slice(0, 2), [ '-5', '158889700' ]);
    assert.deepEqual((await table(page, 'tableA: Long, indices 0 to 9, a fixed table'))[1].slice(0, 2),
                     [ '0', '1588897' ]);
    await keys(page, 'Home', ...Array(31).fill('ArrowRight'));
    assert.equal(await step(page), 'Step 31 of 60: read ids(-5), that is lngIDs(-5): 1588897');
    assert.equal((await table(page, name))[1][1], '1588897');
    await keys(page, 'ArrowRight');
    assert.equal((await table(page, name))[1][1], '158889700');
    await context.close();
});

// The view's record starts only when the view is first shown: it must still show what the program
// holds by then, a gone local array as its command left it, and go on from there.
test('arrays: shown after clicks, what the program holds then, and every click after', async () => {
    const {page, context, errors} = await openProgram(browser, site.url, 'Rollcard3');
    await click(page, 'cmdDisplay');
    await showArrays(page);
    const name = 'lngIDs: Long, indices -5 to 4; also named ids by the procedure it was passed to ' +
                 '(local: as its command left it)';
    assert.deepEqual((await table(page, name)).slice(1, 3), [ [ '-5', '158889700', '' ], [ '-4', '857826600', '' ] ]);
    assert.deepEqual((await table(page, 'tableA: Long, indices 0 to 9, a fixed table'))[1], [ '0', '1588897', '' ]);
    assert.equal(await step(page), 'The last click read and wrote no element of an array.');
    await click(page, 'cmdDisplay');
    assert.match(await step(page), /^Step 60 of 60: /);
    assert.equal((await table(page, name))[1][2], 'wrote, read 11 21 31');
    await context.close();

    const tabulo = await openProgram(browser, site.url, 'Tabulo1');
    await click(tabulo.page, 'cmdGenerate');
    await showArrays(tabulo.page);
    const listed = await lines(tabulo.page, 'lstOrgArr');
    const rows = await table(tabulo.page, 'intOrgArr: Integer, indices 1 to 10');
    assert.deepEqual(rows.slice(1).map(r => r[1]), listed);
    await tabulo.page.locator('#txtSearch').fill('abc');
    await tabulo.page.locator('#cmdSearch').click();
    const box = dialog(tabulo.page, 'Run-time error');
    await box.getByRole('button', {name : 'OK', exact : true}).click();
    await settled(tabulo.page);
    assert.match(await step(tabulo.page), /^Step 1 of 1: stopped: /);
    assert.deepEqual([ ...errors, ...tabulo.errors ], []);
    await tabulo.context.close();
});

test('arrays: Rollcard4 - the table as a grid with row and column indices', async () => {
    const {page, context} = await openProgram(browser, site.url, 'Rollcard4');
    await showArrays(page);
    await click(page, 'cmdGenerateRollcards');
    const rows = await table(page, 'lngClasses: Long, rows 1 to 5, columns 1 to 7');
    assert.deepEqual(rows[0], [ 'lngClasses', '1', '2', '3', '4', '5', '6', '7' ]);
    assert.deepEqual(rows.slice(1).map(r => r[0]), [ '1', '2', '3', '4', '5' ]);
    assert.equal(rows[3][1], '148wrote, read 15'); // written, then read for its row line
    await context.close();
});

test('arrays: a link with #arrays opens them shown, for Rollcard1 and Rollcard2 alike', async () => {
    for (const [program, name, first] of [[ 'Rollcard1', 'lngIDs: Long, indices 0 to 9', '1239080' ],
                                          [ 'Rollcard2', 'lngIDs: Long, indices 1 to 10', '1588897' ]]) {
        const context = await browser.newContext();
        const page = await context.newPage();
        await page.goto(new URL(`${program}.html#arrays`, site.url).href);
        await page.waitForFunction(() => document.documentElement.dataset.state === 'ready');
        assert.deepEqual(await switchState(page), [ 'true', false, '#arrays' ]);
        await page.locator('#cmdDisplay').click();
        await settled(page);
        await page.waitForFunction(() => document.querySelectorAll('#arrays-view table').length === 2);
        const rows = await table(page, `${name} (local: as its command left it)`);
        assert.equal(rows[1][1], first, program);
        assert.equal(rows[1][2], 'wrote, read 11', program);
        await context.close();
    }
});

test('arrays: the index links to each page with its arrays shown', async () => {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(new URL('index.html', site.url).href);
    const links = await page.$$eval('a.arrays', as => as.map(a => a.getAttribute('href')));
    assert.deepEqual(links, [ 'Tabulo1.html#arrays', 'Rollcard1.html#arrays', 'Rollcard2.html#arrays',
                              'Rollcard3.html#arrays', 'Rollcard4.html#arrays' ]);
    await context.close();
});

test('arrays: to a screen reader, a switch and tables named by their captions', needs('cdp'), async () => {
    const {page, context} = await openProgram(browser, site.url, 'Tabulo1');
    await page.getByRole('switch', {name : 'Show the arrays', checked : false}).click();
    await page.getByRole('switch', {name : 'Show the arrays', checked : true}).waitFor();
    const org = page.getByRole('table', {name : 'intOrgArr: Integer, indices 1 to 10'});
    await org.waitFor();
    assert.equal(await org.getByRole('columnheader').count(), 3);
    assert.deepEqual(await org.getByRole('rowheader').allTextContents(),
                     [ '1', '2', '3', '4', '5', '6', '7', '8', '9', '10' ]);
    assert.equal(await page.getByRole('status').filter({hasText : 'Step'}).count() +
                     await page.getByRole('status').filter({hasText : 'no element'}).count(),
                 1);
    await context.close();
});
