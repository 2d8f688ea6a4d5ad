// One program's page in one browser engine, as a person uses it with the mouse and the keyboard and
// as a screen reader reads it: its window, its main paths with the desktop's exact texts, its
// dialogs and run-time errors, the keyboard, the accessibility tree, colours in both schemes and End.
// Each check is written once for every engine (engines.mjs); one that needs what only some engines
// offer says so with needs(...) and is skipped elsewhere.
// Usage: TABULO_ENGINE=chromium|firefox|webkit node program.test.mjs PROGRAM   (the site folder in
// TABULO_WEB_SITE; chromium when TABULO_ENGINE is not set)
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {axNodes, contrasts} from './a11y.mjs';
import {
    boxText,
    browserAndSite,
    caption,
    click,
    dialog,
    focused,
    lines,
    needs,
    openProgram,
    paste,
    press,
    printed,
    settled,
    snapshot,
    state
} from './harness.mjs';
import {assertInView, assertWindowFits} from './screen.mjs';
import {windows} from './windows.mjs';

const program = process.argv[2];
const expected = windows[program];
assert.ok(expected, `unknown program "${program}"`);

const {browser, site} = await browserAndSite();

async function open(options) { return openProgram(browser, site.url, program, options); }

async function typeInto(page, name, text) {
    await page.locator(`#${name}`).fill('');
    await page.locator(`#${name}`).pressSequentially(text);
}

test(`${program}: the window, every control at its layout place, in its start state`, async () => {
    const {page, context, requests, errors} = await open();
    const shape = await page.evaluate(({form, names}) => {
        const section = document.querySelector('section.form');
        const client = document.getElementById(names[0]).offsetParent;
        const origin = client.getBoundingClientRect();
        const controls = {};
        for (const name of names) {
            const element = document.getElementById(name);
            const box = element.getBoundingClientRect();
            controls[name] = {
                rect : [ box.left - origin.left, box.top - origin.top, box.width, box.height ],
                tag : element.tagName,
                role : element.getAttribute('role'),
                disabled : element.disabled === true || element.getAttribute('aria-disabled') === 'true'
            };
        }
        return {
            id : section?.id,
            label : document.querySelector('main')?.getAttribute('aria-label'),
            regions : document.querySelectorAll('main, section[aria-label], [role=region]').length,
            text : section?.innerText ?? '',
            client : [ origin.width, origin.height ],
            controls,
            inside : section?.contains(client),
            title : document.title,
            byId : document.getElementById(form) === section,
            family : section ? getComputedStyle(section).fontFamily : '',
            size : section ? parseFloat(getComputedStyle(section).fontSize) : 0
        };
    }, {form : expected.form, names : expected.controls.map(c => c.name)});

    assert.equal(shape.id, expected.form);
    assert.equal(shape.label, expected.caption, 'the main region is named by the caption');
    assert.equal(shape.regions, 1, 'one region only');
    assert.ok(shape.byId && shape.inside);
    assert.ok(shape.text.startsWith(expected.caption), 'the title bar shows the caption');
    assert.deepEqual(shape.client, expected.client);
    // The desktop's window font: 8 pt (96 px to the inch) DejaVu Sans, else the nearest faces.
    assert.deepEqual(shape.family.split(',').map(f => f.trim().replace(/^["']|["']$/g, '')),
                     [ 'DejaVu Sans', 'Verdana', 'Segoe UI', 'Arial', 'sans-serif' ], 'the window font');
    assert.ok(Math.abs(shape.size - 8 * 96 / 72) < 0.01, `the window font is 8 pt, not ${shape.size} px`);
    for (const c of expected.controls) {
        const got = shape.controls[c.name];
        assert.deepEqual(got.rect, c.place, `${c.name} at its place in the table of windows`);
        assert.equal(got.disabled, !c.enabled, `${c.name} enabled state`);
        const kind = {
            button : got.tag === 'BUTTON',
            textbox : got.tag === 'INPUT',
            listbox : got.role === 'listbox',
            label : !['BUTTON', 'INPUT'].includes(got.tag) && got.role !== 'listbox'
        }[c.kind];
        assert.ok(kind, `${c.name} is a ${c.kind}`);
    }
    assert.deepEqual(await snapshot(page), {...(await snapshot(page)), ...expected.start});
    assert.equal(await focused(page), expected.startFocus, 'start focus as on the desktop');
    // Sharp at any zoom: the window is DOM text and boxes, no bitmap of it anywhere.
    assert.equal(await page.locator('section.form canvas, section.form img').count(), 0);

    // The page asked for its own files beside it and nothing else: no data: or blob: fetch, no
    // /favicon.ico at the host's root (the page names its own icon, which may come a moment later).
    const own = [ `${program}.css`, `${program}.html`, `${program}.js`, 'start.js' ].map(f => new URL(f, site.url).href);
    const icon = new URL(`${program}.svg`, site.url).href;
    assert.deepEqual([...new Set(requests) ].filter(url => url !== icon).sort(), own);
    assert.deepEqual(errors, []);
    await context.close();
});

// Each button's caption as laid out: how many lines it takes, its one-line width against the room
// inside the button, its gaps to either edge and the button's size.
const captionFit = (page, names) => page.evaluate(names => names.map(name => {
    const button = document.getElementById(name);
    const range = document.createRange();
    range.selectNodeContents(button);
    const rects = [...range.getClientRects() ].filter(r => r.width > 0);
    const text = range.getBoundingClientRect();
    const box = button.getBoundingClientRect();
    const style = getComputedStyle(button);
    const room = button.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    return {
        name,
        caption : button.textContent,
        lines : new Set(rects.map(r => Math.round(r.top))).size,
        width : text.width,
        room,
        gaps : [ text.left - box.left, box.right - text.right ],
        size : [ box.width, box.height ]
    };
}),
                                                  names);

test(`${program}: every caption on one line, centred, inside its button; with a wider font too`, async () => {
    const {page, context} = await open();
    const buttons = expected.controls.filter(c => c.kind === 'button');
    const names = buttons.map(c => c.name);
    const sizes = Object.fromEntries(buttons.map(c => [c.name, c.place.slice(2)]));
    for (const fit of await captionFit(page, names)) {
        const why = `${fit.name} "${fit.caption}" (${fit.width.toFixed(1)} px in ${fit.room.toFixed(1)} px)`;
        assert.equal(fit.lines, 1, `${why}: on one line`);
        assert.ok(fit.width <= fit.room, `${why}: fits inside the button`);
        assert.ok(Math.abs(fit.gaps[0] - fit.gaps[1]) <= 1, `${why}: centred, gaps ${fit.gaps}`);
        assert.deepEqual(fit.size, sizes[fit.name], `${why}: the button keeps its size`);
    }
    // Any font: a much wider one still gives one line, centred and clipped by a button of its size.
    await page.evaluate(names => names.forEach(name => {
        const style = document.getElementById(name).style;
        style.fontFamily = '"DejaVu Serif", serif';
        style.letterSpacing = '4px';
    }),
                        names);
    for (const fit of await captionFit(page, names)) {
        const why = `${fit.name} "${fit.caption}" in a wider font (${fit.width.toFixed(1)} px)`;
        assert.equal(fit.lines, 1, `${why}: on one line`);
        assert.ok(Math.abs(fit.gaps[0] - fit.gaps[1]) <= 1.5, `${why}: centred, gaps ${fit.gaps}`);
        assert.deepEqual(fit.size, sizes[fit.name], `${why}: the button keeps its size`);
    }
    await context.close();
});

test(`${program}: the main paths give the desktop's lines and texts`, async () => {
    const {page, context, errors} = await open();
    await expected.mainPath(
        {page, click : name => click(page, name), typeInto : (n, t) => typeInto(page, n, t)});
    assert.equal(await state(page), 'ready');
    assert.deepEqual(errors, []);
    await context.close();
});

// The 8 pt window font at 96 dpi has a line spacing of 13 px, as the desktop measures it: a printed
// line takes that, a list's line one pixel more (its frame's inner edge).
test(`${program}: lines in lists and printed lines spaced by the window's font`, async () => {
    const {page, context} = await open();
    await expected.mainPath(
        {page, click : name => click(page, name), typeInto : (n, t) => typeInto(page, n, t)});
    const spacing = await page.evaluate(() => ({
        lists : [...document.querySelectorAll('.form [role=listbox]') ].map(list => {
            const tops = [...list.querySelectorAll('[role=option]') ].map(o => o.getBoundingClientRect().top);
            return {list : list.id, steps : [...new Set(tops.slice(1).map((top, i) => Math.round(top - tops[i]))) ]};
        }).filter(list => list.steps.length),
        print : getComputedStyle(document.getElementById('print')).lineHeight
    }));
    assert.ok(spacing.lists.length || program === 'Rollcard4', `${program}: its main path fills a list`);
    for (const {list, steps} of spacing.lists)
        assert.deepEqual(steps, [ 14 ], `${list}: lines 14 px apart`);
    assert.equal(spacing.print, '13px');
    await context.close();
});

test(`${program}: disabled controls take no focus, clicks or typing`, async () => {
    const {page, context} = await open();
    const before = await snapshot(page);
    for (const c of expected.controls.filter(c => !c.enabled)) {
        const box = await page.locator(`#${c.name}`).boundingBox();
        await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
        await page.keyboard.type('5');
        await page.$eval(`#${c.name}`, element => element.focus());
        assert.notEqual(await focused(page), c.name, `${c.name} took focus`);
        assert.equal(
            await page.$eval(`#${c.name}`, e => e.hasAttribute('tabindex') && e.tabIndex >= 0 && !e.disabled),
            false, `${c.name} keeps a tabindex`);
    }
    await settled(page);
    assert.deepEqual(await snapshot(page), before);
    assert.equal(await page.locator('dialog[open]').count(), 0);
    await context.close();
});

test(`${program}: the keyboard alone: Tab order, Space and Enter, arrows in a list`, async () => {
    const {page, context} = await open();
    await expected.keyboard({
        page,
        expectFocus : async (name, why) => assert.equal(await focused(page), name, why),
        press:
            async key => {
                await press(page, key);
                await settled(page);
            }
    });
    await context.close();
});

test(`${program}: roles and names in the browser's accessibility tree`, needs('cdp'), async () => {
    const {page, context} = await open();
    const nodes = await axNodes(page, expected.controls.map(c => c.name));
    for (const c of expected.controls) {
        const node = nodes[c.name];
        assert.ok(node && !node.ignored, `${c.name} is in the accessibility tree`);
        if (c.kind === 'label') {
            // What a command changes is told once by the window's live region; a label is read as it is.
            assert.ok(!['polite', 'assertive'].includes(node.properties.live), `${c.name} is no live region`);
            continue;
        }
        assert.equal(node.role, c.kind, `${c.name} role`);
        assert.equal(node.name, c.accessibleName ?? c.caption, `${c.name} name`);
        assert.equal(node.properties.disabled === true, !c.enabled, `${c.name} reported disabled`);
        assert.equal(node.properties.focusable === true, c.enabled, `${c.name} reported focusable`);
    }
    // List lines are options whose names are the lines.
    await expected.fill(page);
    const list = expected.controls.find(c => c.kind === 'listbox');
    if (list) {
        const options = await page.$$eval(`#${list.name} [role=option]`,
                                          os => os.map((o, i) => (o.id ||= `option-${i}`)));
        const optionNodes = await axNodes(page, options.slice(0, 3));
        const texts = await lines(page, list.name);
        options.slice(0, 3).forEach((id, i) => {
            assert.equal(optionNodes[id].role, 'option');
            assert.equal(optionNodes[id].name.replace(/\s+/g, ' '), texts[i].replace(/\s+/g, ' '));
        });
    }
    await context.close();
});

// Text on a background the program gives is as the desktop picks it: the scheme's own text colour
// where it reads at 4.5:1, otherwise black or white, whichever reads better. Worked out by hand from
// WCAG 2's formula and the page palette's text colours (light: black; dark: #ececec, and #f0f0f0 on
// buttons and boxes); #6b6b6b keeps the dark scheme's #ececec at 4.51:1.
const white = 'rgb(255, 255, 255)', black = 'rgb(0, 0, 0)';
const textOnBack = [
    {kind : 'label', back : '#000080', light : white, dark : 'rgb(236, 236, 236)'},
    {kind : 'button', back : '#000080', light : white, dark : 'rgb(240, 240, 240)'},
    {kind : 'listbox', back : '#5a5a5a', light : white, dark : 'rgb(240, 240, 240)'},
    {kind : 'textbox', back : '#6b6b6b', light : white, dark : 'rgb(240, 240, 240)'},
    {kind : 'label', back : '#6b6b6b', light : white, dark : 'rgb(236, 236, 236)'},
    {kind : 'button', back : '#78797e', light : black, dark : black},
    {kind : 'listbox', back : '#c0c0c0', light : black, dark : black},
];

async function textOn(page, name, back) {
    return page.evaluate(({name, back}) => {
        rtPage.setColours(name, back, '', true);
        return getComputedStyle(document.getElementById(name)).color;
    }, {name, back});
}

for (const colorScheme of ['light', 'dark']) {
    test(`${program}: every text readable in the ${colorScheme} scheme, explicit colours as given`,
         colorScheme === 'dark' ? needs('colorScheme') : {}, async () => {
             const {page, context} = await open({colorScheme});
             // At start, with the disabled controls, and once every control shows text.
             assert.deepEqual((await contrasts(page)).filter(c => c.ratio < 4.5), [],
                              'texts under 4.5:1 at start');
             // At start, a system colour is the page palette's variable the table names for it.
             for (const [selector, variable] of Object.entries(expected.systemColours ?? {})) {
                 const [got, want] = await page.$eval(`.form ${selector}`, (e, variable) => {
                     const probe = document.createElement('div');
                     probe.style.backgroundColor = `var(${variable})`;
                     e.parentNode.appendChild(probe);
                     const seen = [ getComputedStyle(e).backgroundColor, getComputedStyle(probe).backgroundColor ];
                     probe.remove();
                     return seen;
                 }, variable);
                 assert.equal(got, want, `${selector} is painted in ${variable}`);
             }
             await expected.fill(page);
             assert.deepEqual((await contrasts(page)).filter(c => c.ratio < 4.5), [], 'texts under 4.5:1');
             for (const [name, colours] of Object.entries(expected.explicitColours ?? {})) {
                 const got = await page.$eval(
                     `#${name}`, e => [getComputedStyle(e).backgroundColor, getComputedStyle(e).color]);
                 assert.deepEqual(got, colours, `${name} keeps its own colours`);
             }
             for (const {kind, back, light, dark} of textOnBack) {
                 const control = expected.controls.find(c => c.kind === kind);
                 if (control)
                     assert.equal(await textOn(page, control.name, back), colorScheme === 'dark' ? dark : light,
                                  `text of ${kind} ${control.name} on ${back}`);
             }
             if (colorScheme === 'dark') {
                 // The scheme changes under an open page: the text follows.
                 const control = expected.controls.find(c => c.kind === 'button');
                 await textOn(page, control.name, '#000080');
                 // A query made after the page's own is told of the change after it.
                 await page.evaluate(name => {
                     window.schemeChanged = new Promise(resolve => matchMedia('(prefers-color-scheme: dark)')
                         .addEventListener('change', () => resolve(getComputedStyle(document.getElementById(name)).color),
                                           {once : true}));
                 }, control.name);
                 await page.emulateMedia({colorScheme : 'light'});
                 const now = await page.evaluate(() => window.schemeChanged);
                 assert.equal(now, white, `text of ${control.name} on #000080 once the scheme is light`);
                 await page.emulateMedia({colorScheme : 'dark'});
             }
             if (expected.dialogPath) {
                 await expected.dialogPath.open(page);
                 const inDialog = (await contrasts(page)).filter(c => c.ratio < 4.5);
                 assert.deepEqual(inDialog, [], 'dialog texts under 4.5:1');
             }
             await context.close();
         });
}

if (expected.dialogs) {
    test(`${program}: modal dialogs with their titles, answered with the mouse and the keyboard`,
         async () => {
             const {page, context, errors} = await open();
             await expected.dialogs({
                 page,
                 dialog : title => dialog(page, title),
                 click : name => click(page, name),
                 typeInto : (n, t) => typeInto(page, n, t)
             });
             assert.deepEqual(errors, []);
             await context.close();
         });
}

if (expected.badText) {
    test(`${program}: bad search text is reported in a "Run-time error" box and nothing is lost`,
         async () => {
             const {page, context} = await open();
             await expected.fill(page);
             for (const bad of expected.badText.cases) {
                 const before = await snapshot(page);
                 const input = page.locator(`#${expected.badText.box}`);
                 if (bad.pasted) {
                     // Pasted as from the clipboard, so the page's own paste handling is what is tried.
                     await input.fill('');
                     await paste(page, input, bad.text);
                     assert.equal(await input.inputValue(), bad.pasted, `${JSON.stringify(bad.text)} pasted`);
                 } else {
                     await input.fill(bad.text);
                 }
                 await page.locator(`#${expected.badText.button}`).click();
                 const box = dialog(page, 'Run-time error');
                 await box.waitFor();
                 const said = await box.textContent();
                 assert.ok(said.includes(bad.says), `${JSON.stringify(bad.text)}: ${said}`);
                 assert.ok(said.includes(expected.badText.range), said);
                 await box.getByRole('button', {name : 'OK', exact : true}).click();
                 await box.waitFor({state : 'hidden'});
                 await settled(page);
                 assert.deepEqual(
                     await snapshot(page),
                     {...before, [expected.badText.box] : bad.pasted ?? bad.text, ...expected.badText.after},
                     `${JSON.stringify(bad.text)}: the window as it was`);
                 assert.equal(await state(page), 'ready');
             }
             await expected.badText.stillWorks(page);
         });
}

// A view 320 px wide (a small phone, or 400 % zoom on a laptop): nothing needs sideways scrolling,
// the window is drawn smaller in proportion, a dialog and the ended notice are wholly in view.
// WebKit's window cannot be made that narrow; there it is the narrowest it takes (447 px).
test(`${program}: 320 px wide: no sideways scrolling, the window in proportion, boxes in view`, async () => {
    const {page, context} = await open({viewport : {width : 320, height : 568}});
    const view = await page.evaluate(() => document.documentElement.clientWidth);
    const needs = expected.client[0] + 2 + 16; // the window, its border and the page's margins
    const why = `in a view of ${view} px`;
    await assertWindowFits(page, expected, {room : view >= needs, why});
    await expected.fill(page);
    await assertWindowFits(page, expected, {room : view >= needs, why : `${why}, filled`});
    if (expected.badText) {
        await page.locator(`#${expected.badText.box}`).fill('abc');
        await page.locator(`#${expected.badText.button}`).click();
        const box = dialog(page, 'Run-time error');
        await box.waitFor();
        await assertInView(page, 'dialog[open]', {centred : true, margin : 4, why});
        await box.getByRole('button', {name : 'OK', exact : true}).click();
        await settled(page);
    }
    await click(page, 'cmdExit');
    await assertInView(page, '.ended-notice', {why});
    await context.close();
});

test(`${program}: Exit ends it: the page says so and nothing responds`, async () => {
    const {page, context} = await open();
    await expected.fill(page);
    const shown = await page.evaluate(() => document.body.innerText);
    await click(page, 'cmdExit');
    assert.equal(await state(page), 'ended');
    const now = await page.evaluate(() => document.body.innerText);
    assert.notEqual(now, shown, 'a visible notice that the program has ended');
    const after = await snapshot(page);
    // Neither the mouse nor the keyboard reaches a control any more.
    for (const c of expected.controls.filter(c => c.kind !== 'label')) {
        await page.locator(`#${c.name}`).click({force : true, timeout : 2000});
        await page.$eval(`#${c.name}`, element => element.focus());
        assert.notEqual(await focused(page), c.name, `${c.name} takes focus after End`);
        await page.keyboard.press('Enter');
        await page.keyboard.press('Space');
    }
    assert.equal(await page.locator('dialog[open]').count(), 0);
    assert.deepEqual(await snapshot(page), after);
    assert.equal(await state(page), 'ended');
    await context.close();
});
