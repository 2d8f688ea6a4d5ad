// What every browser test shares: the engine's browser (engines.mjs), the built site served
// from 127.0.0.1 or opened from file://, and readers of the page contract (window, controls by
// layout name, dialogs, printed report, data-state).
import {existsSync, readFileSync, statSync} from 'node:fs';
import {createServer} from 'node:http';
import {extname, join, normalize, resolve, sep} from 'node:path';
import {after} from 'node:test';
import {pathToFileURL} from 'node:url';

import {can, engineName, executable, launch as engineLaunch, needs} from './engines.mjs';

export {can, engineName, needs};

// The programs and the buttons that fill each window, from the suite's one list (programs.txt).
const programLines = readFileSync(new URL('../../programs.txt', import.meta.url), 'utf8')
                         .split('\n')
                         .filter(line => /^[A-Za-z]/.test(line))
                         .map(line => line.trim().split(/\s+/));
export const programs = programLines.map(([ name ]) => name);
export const fillButtons = Object.fromEntries(programLines.map(([ name, ...buttons ]) => [ name, buttons ]));

// The site folder comes from ctest (TABULO_WEB_SITE); by hand it is the web preset's output.
export const siteDir = resolve(process.env.TABULO_WEB_SITE ?? 'build/web/site');

// The browser is the one installed on the machine, never one downloaded for the tests; which engine
// is TABULO_ENGINE's (chromium, firefox or webkit: engines.mjs).
export const chromiumPath = () => executable('chromium');

export const launch = (engine = engineName) => engineLaunch(engine);

// One browser and the served site for a whole file of checks, both ended after its last check.
export async function browserAndSite(engine = engineName) {
    const browser = await launch(engine);
    const site = await serveSite().catch(async error => {
        await browser.close();
        throw error;
    });
    after(async () => {
        await browser.close();
        await site.close();
    });
    return {browser, site};
}

const types = {
    '.html' : 'text/html; charset=utf-8',
    '.js' : 'text/javascript; charset=utf-8',
    '.wasm' : 'application/wasm',
    '.png' : 'image/png',
    '.svg' : 'image/svg+xml',
    '.css' : 'text/css; charset=utf-8',
    '.ico' : 'image/x-icon'
};

// What each running host was asked for, by origin: the requests of a page in an engine that does
// not report them itself (WebKit) are read from its host.
const hostListeners = new Map();

// A plain static host for the site on a free port of 127.0.0.1: files as they are, nothing else.
// `headers` go with every answer (a host's security policy, say), `base` puts the site under a
// sub-path, a file named in `missing` answers 404; `asked` lists every path asked for.
export async function serveSite(dir = siteDir, {headers = {}, base = '/', missing = []} = {}) {
    if (!existsSync(join(dir, 'index.html')))
        throw new Error(`no site in ${dir}: build it first (cmake --workflow --preset web)`);
    const asked = [];
    const server = createServer((request, response) => {
        const pathname = decodeURIComponent(new URL(request.url, 'http://x').pathname);
        asked.push(pathname);
        for (const listener of hostListeners.get(origin) ?? [])
            listener(new URL(request.url, origin).href);
        const inside = pathname.startsWith(base) ? pathname.slice(base.length - 1) : null;
        const path = inside === null ? '' : normalize(join(dir, inside));
        const file = path.endsWith(sep) ? join(path, 'index.html') : path;
        if (!file.startsWith(dir + sep) || missing.includes(file.slice(dir.length + 1)) ||
            !existsSync(file) || !statSync(file).isFile()) {
            response.writeHead(404, headers).end();
            return;
        }
        response.writeHead(200,
                           {...headers, 'Content-Type' : types[extname(file)] ?? 'application/octet-stream'});
        response.end(readFileSync(file));
    });
    await new Promise(done => server.listen(0, '127.0.0.1', done));
    const origin = `http://127.0.0.1:${server.address().port}`;
    hostListeners.set(origin, new Set());
    return {
        url : `${origin}${base}`,
        asked,
        close : () => new Promise(done => server.close(done)).finally(() => hostListeners.delete(origin))
    };
}

export const fileUrl = page => pathToFileURL(join(siteDir, page)).href;

// Opens a program's page in a fresh context and waits until it takes clicks. Every request the page
// makes is kept, so a test can show that it fetched nothing from elsewhere.
export async function openProgram(browser, base, program, {colorScheme = 'light', viewport} = {}) {
    const context = await browser.newContext({colorScheme, ...(viewport ? {viewport} : {})});
    context.setDefaultTimeout(10000); // a state that does not come fails in seconds, not half a minute
    const page = await context.newPage();
    const requests = [];
    page.on('request', request => requests.push(request.url()));
    const listeners = hostListeners.get(new URL(base).origin);
    if (!can(browser, 'requests') && listeners) {
        const heard = url => requests.push(url);
        listeners.add(heard);
        const close = context.close.bind(context);
        context.close = () => {
            listeners.delete(heard);
            return close();
        };
    }
    const errors = [];
    page.on('pageerror', error => errors.push(String(error)));
    await page.goto(new URL(`${program}.html`, base).href);
    await waitState(page, 'ready');
    return {page, context, requests, errors};
}

export const state = page => page.evaluate(() => document.documentElement.dataset.state);

export async function waitState(page, wanted) {
    await page.waitForFunction(want => document.documentElement.dataset.state === want, wanted);
}

// A click through the mouse, as a person gives it, then the wait for the command to have run: the
// page is "ready" again (or "ended") and no dialog is open.
export async function click(page, name) {
    await page.locator(`#${name}`).click();
    await settled(page);
}

export async function settled(page) {
    await page.waitForFunction(() => ['ready', 'ended'].includes(document.documentElement.dataset.state));
}

export async function press(page, key) { await page.keyboard.press(key); }

// Every line of a list box: the page draws only those in view and keeps the rest (rtPage.listLines);
// before the program runs, a list has none.
export const lines = (page, list) =>
    page.evaluate(id => typeof rtPage === 'undefined' ? [] : rtPage.listLines(id), list);

export const caption = (page, name) => page.$eval(`#${name}`, element => element.textContent);

export const boxText = (page, name) => page.$eval(`#${name}`, element => element.value);

export async function setBox(page, name, text) {
    await page.$eval(`#${name}`, (element, value) => { element.value = value; }, text);
}

// The printed report's lines: one element a line, or plain text split at its line ends.
export const printed = page => page.$eval('#print', print => {
    if (print.children.length)
        return [...print.children ].map(line => line.textContent);
    return print.textContent === '' ? [] : print.textContent.replace(/\n$/, '').split('\n');
});

export const focused = page => page.evaluate(() => document.activeElement?.id ?? '');

// The open dialog (a modal <dialog>), found by its accessible name, which is its title.
export const dialog = (page, title) => page.getByRole('dialog', {name : title, exact : true});

export async function openDialogTitles(page) {
    return page.$$eval('dialog[open]', dialogs => dialogs.map(d => d.getAttribute('aria-label') ?? d.id));
}

// The whole window as the tests compare it before and after something that must change nothing.
export async function snapshot(page) {
    return page.evaluate(() => {
        const out = {};
        // The live region holds news, not what the window shows.
        for (const element of document.querySelectorAll('.form [id]:not(#said)')) {
            if (element.getAttribute('role') === 'listbox')
                out[element.id] = typeof rtPage === 'undefined' ? [] : rtPage.listLines(element.id);
            else if (element.tagName === 'INPUT')
                out[element.id] = element.value;
            else if (!element.closest('[role=listbox]'))
                out[element.id] = element.textContent;
        }
        return out;
    });
}

// Pastes text into a text box (a locator) as from the clipboard, so that the page's own paste
// handling is what is tried. Where the engine keeps no data in a page-made paste event (Firefox), the
// text goes through the real clipboard: copied from a scratch text area and pasted with Ctrl+V.
export async function paste(page, box, text) {
    const made = await box.evaluate((element, text) => {
        element.focus();
        const data = new DataTransfer();
        data.setData('text/plain', text);
        const event = new ClipboardEvent('paste', {clipboardData : data, bubbles : true, cancelable : true});
        if (event.clipboardData?.getData('text/plain') !== text)
            return false;
        element.dispatchEvent(event);
        return true;
    }, text);
    if (made)
        return;
    await page.evaluate(text => {
        const scratch = document.createElement('textarea');
        scratch.id = 'paste-scratch';
        scratch.value = text;
        document.body.appendChild(scratch);
        scratch.select();
    }, text);
    await page.keyboard.press('Control+c');
    await page.evaluate(() => document.getElementById('paste-scratch').remove());
    await box.evaluate(element => element.focus());
    await page.keyboard.press('Control+v');
}
