// The five pages on a phone (360x640) and a tablet (768x1024) as chromium emulates them: a touch
// screen, a mobile view, two device pixels to a CSS px. Every command is given by a tap, a list is
// scrolled by a finger's swipe; the window fits the width in proportion, dialogs fit and are centred
// on what the reader sees (wherever the page is scrolled, and under pinch zoom), and the ended notice
// is in view. Touch emulation is chromium's (the DevTools protocol): this file runs there alone.
// Usage: node touch.test.mjs [PROGRAM...]   (the site folder in TABULO_WEB_SITE)
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {browserAndSite, dialog, programs, settled, waitState} from './harness.mjs';
import {assertInView, assertWindowFits} from './screen.mjs';
import {windows} from './windows.mjs';

const chosen = process.argv.slice(2).length ? process.argv.slice(2) : programs;
const devices = [
    {name : 'phone', viewport : {width : 360, height : 640}},
    {name : 'tablet', viewport : {width : 768, height : 1024}},
];

const {browser, site} = await browserAndSite('chromium');

async function openOn(program, viewport) {
    const context =
        await browser.newContext({viewport, hasTouch : true, isMobile : true, deviceScaleFactor : 2});
    context.setDefaultTimeout(10000);
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', error => errors.push(String(error)));
    await page.goto(new URL(`${program}.html`, site.url).href);
    await waitState(page, 'ready');
    return {page, context, errors, cdp : await context.newCDPSession(page)};
}

// A tap in the middle of what is seen of an element: the point is checked to hit it first (a tap
// lands where the finger is, whatever lies there), and the tap is over once the page has had the click
// it makes. Under pinch zoom the finger's point is on the zoomed screen: the visual viewport's.
async function tapOn(page, selector) {
    const point = await page.$eval(selector, element => {
        element.scrollIntoView({block : 'nearest', inline : 'nearest'});
        const r = element.getBoundingClientRect();
        const x = r.left + r.width / 2, y = r.top + r.height / 2;
        const hit = document.elementFromPoint(x, y);
        window.tappedAt = 0;
        document.addEventListener('click', () => { window.tappedAt = performance.now(); },
                                  {once : true, capture : true});
        const v = visualViewport;
        return {
            x : (x - v.offsetLeft) * v.scale,
            y : (y - v.offsetTop) * v.scale,
            hits : !!hit && (hit === element || element.contains(hit))
        };
    });
    assert.ok(point.hits, `a tap on ${selector} at ${point.x},${point.y} reaches it`);
    await page.touchscreen.tap(point.x, point.y);
    await page.waitForFunction(() => window.tappedAt > 0);
}

async function tap(page, name) {
    await tapOn(page, `#${name}`);
    await settled(page);
}

// A finger drawn upwards over a list, with the touch events a screen sends, held still for a moment
// before it is lifted: a list that is not left flinging takes the next tap as a tap.
async function swipeUp(cdp, x, y, distance) {
    await cdp.send('Input.dispatchTouchEvent', {type : 'touchStart', touchPoints : [ {x, y} ]});
    for (let step = 1; step <= 8; ++step)
        await cdp.send('Input.dispatchTouchEvent',
                       {type : 'touchMove', touchPoints : [ {x, y : y - (distance * step) / 8} ]});
    for (let still = 0; still < 4; ++still) {
        await new Promise(done => setTimeout(done, 50));
        await cdp.send('Input.dispatchTouchEvent',
                       {type : 'touchMove', touchPoints : [ {x, y : y - distance} ]});
    }
    await cdp.send('Input.dispatchTouchEvent', {type : 'touchEnd', touchPoints : []});
}

// The run-time error box of a program with a search box, opened with a tap.
async function openErrorBox(page, expected) {
    await page.locator(`#${expected.badText.box}`).fill('abc');
    await tapOn(page, `#${expected.badText.button}`);
    const box = dialog(page, 'Run-time error');
    await box.waitFor();
    return box;
}

async function closeBox(page, box) {
    await tapOn(page, 'dialog[open] button');
    await box.waitFor({state : 'hidden'});
    await settled(page);
}

for (const device of devices) {
    for (const program of chosen) {
        const expected = windows[program];
        test(`${program} on a ${device.name} (${device.viewport.width}x${
                 device.viewport.height}): taps, swipes, ` +
                 'the window in proportion, boxes in view',
             async () => {
                 const {page, context, errors, cdp} = await openOn(program, device.viewport);
                 const room = device.viewport.width >= expected.client[0] + 2 + 32;
                 const why = `${program} on a ${device.name}`;
                 await assertWindowFits(page, expected, {room, why});
                 // Pinch zoom is the reader's: the page does not forbid it.
                 const viewport = await page.$eval('meta[name=viewport]', m => m.content);
                 assert.doesNotMatch(viewport, /user-scalable\s*=\s*(no|0)|maximum-scale/, viewport);

                 // Every main path by taps alone.
                 await expected.mainPath({
                     page,
                     click : name => tap(page, name),
                     typeInto : async (name, text) => {
                         await tapOn(page, `#${name}`);
                         await page.locator(`#${name}`).fill(text);
                     }
                 });
                 await assertWindowFits(page, expected, {room, why : `${why}, after its paths`});

                 // A list with more lines than it shows scrolls under a finger.
                 const list = expected.controls.find(c => c.kind === 'listbox' && c.enabled);
                 if (list && await page.$eval(`#${list.name}`, l => l.scrollHeight > l.clientHeight + 14)) {
                     const at = await page.$eval(`#${list.name}`, l => {
                         l.scrollTop = 0;
                         const r = l.getBoundingClientRect();
                         return {x : r.left + r.width / 2, y : r.bottom - 4, height : r.height};
                     });
                     await swipeUp(cdp, at.x, at.y, at.height - 8);
                     await page.waitForFunction(name => document.getElementById(name).scrollTop > 0,
                                                list.name);
                 }

                 if (expected.badText) {
                     const box = await openErrorBox(page, expected);
                     await assertInView(page, 'dialog[open]', {centred : true, margin : 4, why});
                     await closeBox(page, box);
                 }
                 await tap(page, 'cmdExit');
                 assert.equal(await page.evaluate(() => document.documentElement.dataset.state), 'ended');
                 await assertInView(page, '.ended-notice', {why});
                 assert.deepEqual(errors, []);
                 await context.close();
             });
    }
}

// A phone held sideways: the page is taller than the view, and a dialog opened with the page scrolled
// to its end is centred on what is seen, not on the top of the page.
for (const program of chosen.filter(p => windows[p].badText)) {
    test(`${program} on a phone held sideways, scrolled: the dialog centred on the screen`, async () => {
        const {page, context} = await openOn(program, {width : 640, height : 360});
        await windows[program].fill(page);
        await page.evaluate(() => window.scrollTo(0, document.documentElement.scrollHeight));
        assert.ok(await page.evaluate(() => scrollY) > 0, 'the page scrolled');
        const box = await openErrorBox(page, windows[program]);
        const seen = await assertInView(page, 'dialog[open]', {centred : true, margin : 4, why : 'scrolled'});
        assert.ok(seen.scrolled[1] > 0, 'still scrolled while the dialog is open');
        await closeBox(page, box);
        await context.close();
    });
}

// Pinch zoom: with the page zoomed in twice and panned, a dialog fits and is centred on the part of
// the page the reader sees.
for (const program of chosen.filter(p => windows[p].badText)) {
    test(`${program} on a phone zoomed in by pinching: the dialog centred on what is seen`, async () => {
        const {page, context, cdp} = await openOn(program, {width : 360, height : 640});
        await windows[program].fill(page);
        await cdp.send('Emulation.setPageScaleFactor', {pageScaleFactor : 2});
        await page.waitForFunction(() => visualViewport.scale > 1.9);
        // Opened and answered from the keyboard: where the finger would be is not what is tried here.
        const {box : input, button} = windows[program].badText;
        await page.locator(`#${input}`).fill('abc');
        await page.$eval(`#${button}`, b => b.focus({preventScroll : true}));
        await page.keyboard.press('Enter');
        const box = dialog(page, 'Run-time error');
        await box.waitFor();
        const seen =
            await assertInView(page, 'dialog[open]', {centred : true, margin : 4, why : 'zoomed in'});
        assert.ok(seen.view[0] < 200, `the reader sees ${seen.view[0]} px of the page's 360`);
        await page.keyboard.press('Enter');
        await box.waitFor({state : 'hidden'});
        await settled(page);
        await cdp.send('Emulation.setPageScaleFactor', {pageScaleFactor : 1});
        await context.close();
    });
}

// The index lists the programs with nothing off to the side on a phone.
test('the index on a phone: nothing needs sideways scrolling', async () => {
    const context =
        await browser.newContext({viewport : {width : 320, height : 568}, hasTouch : true, isMobile : true});
    const page = await context.newPage();
    await page.goto(new URL('index.html', site.url).href);
    const wide = await page.evaluate(
        () => [document.documentElement.scrollWidth, document.documentElement.clientWidth]);
    assert.ok(wide[0] <= wide[1], `the index is ${wide[0]} px wide in ${wide[1]}`);
    await context.close();
});
