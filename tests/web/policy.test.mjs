// The pages on a strict host and where they cannot run: every program works under a host's strict
// Content-Security-Policy header (and under the policy it carries itself, from file://), asks for
// nothing but its own files, and says in its window why it cannot run when JavaScript is off, when
// a policy refuses its WebAssembly or when its program file is missing.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import {
    click,
    dialog,
    engineName,
    fileUrl,
    launch,
    programs,
    serveSite,
    settled,
    snapshot,
    waitState
} from './harness.mjs';
import {windows} from './windows.mjs';

// What a careful host sends with every file (docs/web.md): the strictest policy the pages work under.
const strict = "default-src 'none'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; img-src 'self'";
const hardened = {
    'Content-Security-Policy' : strict,
    'X-Content-Type-Options' : 'nosniff',
    'Cross-Origin-Opener-Policy' : 'same-origin',
    'Cross-Origin-Embedder-Policy' : 'require-corp',
    'Cross-Origin-Resource-Policy' : 'same-origin',
    'Referrer-Policy' : 'no-referrer',
    'X-Frame-Options' : 'DENY'
};

let browser, strictSite, noWasmSite, noScriptFileSite, noScriptSite;
before(async () => {
    browser = await launch();
    strictSite = await serveSite(undefined, {headers : hardened, base : '/courses/arrays/'});
    noWasmSite = await serveSite(undefined, {headers : {'Content-Security-Policy' : "script-src 'self'"}});
    noScriptFileSite = await serveSite(undefined, {missing : [ 'Rollcard2.js' ]});
    noScriptSite = await serveSite(undefined, {headers : {'Content-Security-Policy' : "script-src 'none'"}});
});
after(async () => {
    await browser?.close();
    for (const site of [strictSite, noWasmSite, noScriptFileSite, noScriptSite])
        await site?.close();
});

// A page in a fresh context, with every console error and refused resource it reports.
async function visit(url, {javaScriptEnabled = true} = {}) {
    const context = await browser.newContext({javaScriptEnabled});
    context.setDefaultTimeout(10000);
    const page = await context.newPage();
    const complaints = [];
    page.on('console', message => {
        if (message.type() === 'error' || message.type() === 'warning')
            complaints.push(message.text());
    });
    page.on('pageerror', error => complaints.push(String(error)));
    page.on('requestfailed', request => complaints.push(`failed: ${request.url()}`));
    await page.goto(url);
    return {page, context, complaints};
}

const notice = page => page.$eval('.form .client', client => {
    const shown = [...client.querySelectorAll('.cannot-run') ].find(
        p => p.getBoundingClientRect().height > 0 && getComputedStyle(p).visibility === 'visible');
    return shown ? shown.innerText : '';
});

// First of all: WebKitGTK 2.50 compiles the wasm of a page whose policy refuses it once a page of
// an earlier test was sent Cross-Origin-Opener-Policy (a fresh session enforces it).
test('a host policy that refuses WebAssembly gets a notice that says so, not a dead window', async () => {
    for (const program of ['Tabulo1', 'Rollcard1']) {
        const {page, context} = await visit(new URL(`${program}.html`, noWasmSite.url).href);
        await waitState(page, 'stopped');
        const said = await notice(page);
        assert.match(said, /security policy does not allow WebAssembly/, program);
        assert.match(said, /'wasm-unsafe-eval'/, program);
        assert.equal(await page.$eval('.form', form => form.inert), true, 'nothing behind the notice responds');
        await context.close();
    }
});

for (const program of programs) {
    const expected = windows[program];
    for (const where of ['http', 'file']) {
        test(`${program} works under a strict policy (${
                 where === 'http' ? 'the host\'s header' : 'file://, its own'})`,
             async () => {
                 const url = where === 'http' ? new URL(`${program}.html`, strictSite.url).href
                                              : fileUrl(`${program}.html`);
                 const {page, context, complaints} = await visit(url);
                 await waitState(page, 'ready');
                 // Styled by its own sheet: the window at its size, the controls in their places.
                 const shape = await page.evaluate(() => {
                     const client = document.querySelector('.form .client');
                     const control = client.querySelector('.ctl');
                     return [ client.getBoundingClientRect().width, getComputedStyle(control).position ];
                 });
                 assert.deepEqual(shape, [ expected.client[0], 'absolute' ]);
                 // Over http in chromium the whole main path; from file:// (which the site test
                 // walks too) and in the slower drivers the window filled once.
                 if (where === 'http' && engineName === 'chromium') {
                     await expected.mainPath({
                         page,
                         click : name => click(page, name),
                         typeInto : async (name, text) => {
                             await page.locator(`#${name}`).fill('');
                             await page.locator(`#${name}`).pressSequentially(text);
                         }
                     });
                 } else {
                     const before = await snapshot(page);
                     await expected.fill(page);
                     assert.notDeepEqual(await snapshot(page), before, 'a command changed the window');
                 }
                 if (program === 'Tabulo1') {
                     // Its dialogs: a <form method="dialog"> is no submission a policy refuses.
                     await page.locator('#txtSearch').fill('');
                     await page.locator('#cmdSearch').click();
                     await dialog(page, 'Missing Data')
                         .getByRole('button', {name : 'OK', exact : true})
                         .click();
                     const input = dialog(page, 'Required Value');
                     await input.getByRole('textbox').fill('7');
                     await input.getByRole('button', {name : 'OK', exact : true}).click();
                     await settled(page);
                     assert.equal(await page.$eval('#txtSearch', box => box.value), '7');
                 }
                 assert.equal(await notice(page), '');
                 assert.deepEqual(complaints, [], 'nothing refused, nothing failed');
                 await context.close();
             });
    }
}

test('the pages carry their own strict policy, and ask for no file outside the site', async () => {
    const {page, context} = await visit(new URL('index.html', strictSite.url).href);
    for (const name of ['index', ...programs]) {
        await page.goto(new URL(`${name}.html`, strictSite.url).href);
        const policy = await page.$eval('meta[http-equiv="Content-Security-Policy"]', m => m.content);
        for (const directive of strict.split('; '))
            assert.ok(policy.split(/;\s*/).includes(directive), `${name}: ${directive} in ${policy}`);
    }
    await context.close();
    const outside = strictSite.asked.filter(path => !path.startsWith('/courses/arrays/'));
    assert.deepEqual(outside, [], 'no /favicon.ico or other file at the host\'s root');
    const icons = strictSite.asked.filter(path => /\.(svg|ico|png)$/.test(path));
    assert.ok(icons.length > 0 && icons.every(path => /^\/courses\/arrays\/\w+\.svg$/.test(path)),
              icons.join());
});

test('the index is styled under the strict policy', async () => {
    const {page, context, complaints} = await visit(new URL('index.html', strictSite.url).href);
    await page.waitForLoadState('load');
    assert.equal(await page.$eval('li', li => getComputedStyle(li).borderTopStyle), 'solid');
    assert.deepEqual(complaints, []);
    await context.close();
});

// Only playwright's chromium contexts turn JavaScript off; the WebDriver engines' sessions cannot.
const scriptsOff = engineName === 'chromium' ? {} : {skip : `${engineName}'s driver cannot turn JavaScript off`};

test('with JavaScript off the window says why it does nothing and what to do', scriptsOff, async () => {
    for (const program of ['Tabulo1', 'Rollcard4']) {
        const {page, context} =
            await visit(new URL(`${program}.html`, strictSite.url).href, {javaScriptEnabled : false});
        await page.waitForLoadState('load');
        const said = await notice(page);
        assert.match(said, /JavaScript is turned off/, program);
        assert.match(said, /Turn JavaScript on/, program);
        // The controls beneath do not look or act alive.
        const look = await page.$eval('.form .ctl',
                                      c => [getComputedStyle(c).opacity, getComputedStyle(c).pointerEvents]);
        assert.deepEqual(look, [ '0.4', 'none' ]);
        await context.close();
    }
});

test('a missing program file is named in the window', async () => {
    const {page, context} = await visit(new URL('Rollcard2.html', noScriptFileSite.url).href);
    await waitState(page, 'stopped');
    assert.match(await notice(page), /its program file Rollcard2\.js did not load/);
    await context.close();
});

// A policy that refuses every script leaves no script to say so: the style sheet shows the notice
// once the page has stayed "loading" for seconds. Chromium only (it waits those seconds).
test('a host policy that refuses every script still gets a word in the window', scriptsOff, async () => {
    const {page, context} = await visit(new URL('Tabulo1.html', noScriptSite.url).href);
    await page.waitForFunction(() => {
        const notice = document.querySelector('.not-started');
        return notice && getComputedStyle(notice).visibility === 'visible';
    }, null, {timeout : 20000});
    assert.match(await notice(page), /^Tabulo 1 has not started: none of its scripts ran\./);
    await context.close();
});
