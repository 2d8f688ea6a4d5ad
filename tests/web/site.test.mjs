// The site as a whole: the index lists the five programs with their icons and links, from 127.0.0.1
// and straight from file://, and a program's page works from file:// with no server behind it.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {
    boxText,
    browserAndSite,
    caption,
    click,
    fileUrl,
    lines,
    needs,
    programs,
    settled,
    waitState
} from './harness.mjs';

const {browser, site} = await browserAndSite();

for (const where of ['http', 'file']) {
    test(`the index lists the five programs with name, line, icon and link (${where})`, async () => {
        const context = await browser.newContext();
        const page = await context.newPage();
        const requests = [];
        page.on('request', request => requests.push(request.url()));
        const index = where === 'http' ? new URL('index.html', site.url).href : fileUrl('index.html');
        await page.goto(index);
        await page.waitForLoadState('load');
        for (const program of programs) {
            const entry = await page.evaluate(name => {
                const link = [...document.querySelectorAll('a[href]') ].find(a => a.getAttribute('href') ===
                                                                                  `${name}.html`);
                if (!link)
                    return null;
                let item = link;
                while (item.parentElement && item.parentElement.querySelectorAll('a[href]').length === 1)
                    item = item.parentElement;
                // The icon is a picture or an inline drawing; either way it has to show.
                const icon = item.querySelector('img, svg');
                const shows = icon && (icon.tagName === 'IMG' ? icon.complete && icon.naturalWidth > 0
                                                              : icon.getBoundingClientRect().width > 0 &&
                                                                    icon.childElementCount > 0);
                return {text : item.innerText, href : link.href, icon : icon && { shows }};
            }, program);
            assert.ok(entry, `${program}: a link to ${program}.html`);
            assert.ok(entry.text.includes(program), `${program}: its name`);
            assert.ok(entry.text.replace(program, '').trim().length > 20,
                      `${program}: a line on what it shows`);
            assert.ok(entry.icon?.shows, `${program}: its icon shows`);
        }
        // Following a link opens a working program page.
        await page.click('a[href="Rollcard2.html"]');
        await waitState(page, 'ready');
        await click(page, 'cmdDisplay');
        assert.equal((await lines(page, 'lstIDs'))[2], '1\t\t1588897');

        const foreign = requests.filter(url => !url.startsWith(where === 'http' ? site.url : 'file:') &&
                                               !url.startsWith('data:') && !url.startsWith('blob:'));
        assert.deepEqual(foreign, [], 'nothing fetched from elsewhere');
        await context.close();
    });
}

test('Tabulo1 opened from file:// runs its commands and its dialogs', async () => {
    const context = await browser.newContext();
    const page = await context.newPage();
    const requests = [];
    page.on('request', request => requests.push(request.url()));
    const errors = [];
    page.on('pageerror', error => errors.push(String(error)));
    await page.goto(fileUrl('Tabulo1.html'));
    await waitState(page, 'ready');
    await click(page, 'cmdGenerate');
    await click(page, 'cmdDuplicate');
    const values = await lines(page, 'lstOrgArr');
    assert.equal(values.length, 10);
    assert.deepEqual(await lines(page, 'lstDupArr'), values);

    await page.locator('#cmdSearch').click();
    const message = page.getByRole('dialog', {name : 'Missing Data', exact : true});
    await message.getByRole('button', {name : 'OK', exact : true}).click();
    const input = page.getByRole('dialog', {name : 'Required Value', exact : true});
    await input.getByRole('textbox').fill(values[2]);
    await input.getByRole('button', {name : 'OK', exact : true}).click();
    await settled(page);
    assert.equal(await boxText(page, 'txtSearch'), values[2]);
    assert.equal(await caption(page, 'lblSearchMsg'),
                 `The value was found in the array at index ${values.indexOf(values[2]) + 1}.`);
    assert.deepEqual(requests.filter(url => !url.startsWith('file:') && !url.startsWith('data:')), []);
    assert.deepEqual(errors, []);
    await context.close();
});

// The window shows before its program runs; clicks in that moment are taken, in order, once it
// runs, and a disabled button's are not. The page's timers are held (a fake clock) until then.
test('clicks made before a program runs are taken once it does', needs('cdp'), async () => {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.clock.install();
    await page.clock.pauseAt(new Date('2030-01-01T00:00:00'));
    await page.goto(new URL('Tabulo1.html', site.url).href);
    assert.equal(await page.evaluate(() => document.documentElement.dataset.state), 'loading');
    const duplicate = await page.locator('#cmdDuplicate').boundingBox();
    await page.mouse.click(duplicate.x + duplicate.width / 2, duplicate.y + duplicate.height / 2);
    await page.locator('#cmdGenerate').click();
    assert.deepEqual(await lines(page, 'lstOrgArr'), [], 'nothing runs before the program does');
    await page.clock.resume();
    await waitState(page, 'ready');
    assert.equal((await lines(page, 'lstOrgArr')).length, 10, 'the early Generate ran');
    assert.deepEqual(await lines(page, 'lstDupArr'), [], 'the disabled Duplicate did not');
    await context.close();
});

// A slow network (2 s latency, 50,000 bytes/s each way, as a poor mobile connection): a click on each
// program's first button right after the window is first painted, long before its program has
// arrived, is taken once the program runs, and once only (the window shows what one click shows).
const firstButton = {
    Tabulo1 : 'cmdGenerate',
    Rollcard1 : 'cmdDisplay',
    Rollcard2 : 'cmdDisplay',
    Rollcard3 : 'cmdDisplay',
    Rollcard4 : 'cmdGenerateRollcards'
};

// How many lines the window's lists and report show.
const shownLines = page =>
    page.evaluate(() => document.querySelectorAll('.form [role=option]').length +
                        (document.getElementById('print')?.textContent.split('\n').length ?? 0));

test(
    'a click right after first paint on a slow network is taken once the program runs', needs('cdp'),
    async () => {
        await Promise.all(programs.map(async program => {
            const url = new URL(`${program}.html`, site.url).href;
            // What one click shows, unthrottled.
            const plain = await browser.newContext();
            const reference = await plain.newPage();
            await reference.goto(url);
            await waitState(reference, 'ready');
            await click(reference, firstButton[program]);
            const once = await shownLines(reference);
            await plain.close();

            const context = await browser.newContext();
            context.setDefaultTimeout(60000);
            const page = await context.newPage();
            const cdp = await context.newCDPSession(page);
            await cdp.send('Network.enable');
            await cdp.send(
                'Network.emulateNetworkConditions',
                {offline : false, latency : 2000, downloadThroughput : 50000, uploadThroughput : 50000});
            await page.goto(url, {waitUntil : 'commit'});
            let painted = null;
            while (!painted) {
                painted = await page.evaluate(name => {
                    if (!performance.getEntriesByType('paint').some(e => e.name === 'first-contentful-paint'))
                        return null;
                    const r = document.getElementById(name)?.getBoundingClientRect();
                    return r && {
                        x : r.left + r.width / 2,
                        y : r.top + r.height / 2,
                        state : document.documentElement.dataset.state,
                        at : performance.now()
                    };
                }, firstButton[program]);
            }
            await page.mouse.click(painted.x, painted.y);
            assert.equal(painted.state, 'loading', `${program}: clicked before the program ran`);
            await waitState(page, 'ready');
            await settled(page);
            assert.equal(await shownLines(page), once, `${program}: the early click was taken, once`);
            await context.close();
        }));
    });
