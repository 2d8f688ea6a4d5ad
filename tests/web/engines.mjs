// The three browser engines the pages are tested in, each driven by what it speaks natively, all with
// one page interface, so that a check is written once and runs in every engine:
//   chromium  Debian's chromium through playwright-core (the interface is playwright's own);
//   firefox   Debian's firefox-esr through WebDriver BiDi (a WebSocket, the `ws` package);
//   webkit    WebKitGTK's MiniBrowser through WebKitWebDriver (classic WebDriver over HTTP), on Xvfb.
// No browser is ever downloaded: each is the one installed on the machine.
//
// For Firefox and WebKit this file gives the part of playwright's interface the checks use:
//   browser.newContext({colorScheme, viewport}) -> context; context.newPage(), .close(),
//     .setDefaultTimeout(ms)
//   page.goto(url), .evaluate(fn, arg), .$eval(css, fn, arg), .$$eval(css, fn, arg),
//     .waitForFunction(fn, arg), .waitForLoadState(), .click(css), .screenshot({path}),
//     .setViewportSize({width, height}), .on('request' | 'pageerror', fn), .context()
//   page.locator(css) and page.getByRole(role, {name, exact}), chained on a locator as well:
//     .click({force, timeout}), .fill(text), .pressSequentially(text), .isEnabled(), .inputValue(),
//     .boundingBox(), .textContent(), .innerText(), .count(), .evaluate(fn, arg), .waitFor({state}),
//     .screenshot({path}) (a CSS locator)
//   page.keyboard.press('Shift+Tab'), .keyboard.type(text), page.mouse.click(x, y)
// Functions passed to evaluate run in the page: they take one JSON argument and return JSON.
// What only one engine can do (the DevTools protocol: accessibility tree, fake clock, touch, network
// and CPU throttling) is asked for with can(page or browser, capability) and skipped elsewhere.
import {spawn, spawnSync} from 'node:child_process';
import {accessSync, constants, mkdtempSync, readdirSync, rmSync, writeFileSync} from 'node:fs';
import {createServer} from 'node:net';
import {tmpdir} from 'node:os';
import {delimiter, join} from 'node:path';
import {chromium} from 'playwright-core';
import WebSocket from 'ws';

export const engineNames = [ 'chromium', 'firefox', 'webkit' ];

// The engine a test file runs in: TABULO_ENGINE, else chromium.
export const engineName = process.env.TABULO_ENGINE ?? 'chromium';

const capabilities = {
    // cdp: accessibility tree, fake clock, touch emulation, network and CPU throttling, colour scheme.
    chromium : new Set([ 'cdp', 'colorScheme', 'pageErrors', 'requests' ]),
    // (Firefox and WebKit are always light here: neither protocol sets prefers-color-scheme.)
    firefox : new Set([ 'pageErrors', 'requests' ]),
    webkit : new Set([]),
};

// Whether the browser (or the browser of a page or context) can do `what`.
export function can(target, what) {
    const browser = target?.tabuloEngine ? target : target?.context?.()?.browser?.() ?? target?.browser?.();
    return capabilities[browser?.tabuloEngine ?? engineName].has(what);
}

// The options of a node:test check that needs some capabilities: skipped, saying why, in an engine
// without them. test('name', needs('cdp'), async () => ...)
export function needs(...what) {
    const missing = what.filter(w => !can(null, w));
    return missing.length ? {skip : `${engineName} has no ${missing.join(', ')}`} : {};
}

function onPath(names, hint) {
    for (const dir of (process.env.PATH ?? '').split(delimiter)) {
        for (const name of names) {
            const candidate = join(dir, name);
            try {
                accessSync(candidate, constants.X_OK);
                return candidate;
            } catch {
            }
        }
    }
    throw new Error(`no ${names[0]} on the PATH (Debian: apt-get install ${hint})`);
}

export function executable(engine) {
    switch (engine) {
    case 'chromium':
        return process.env.TABULO_CHROMIUM || onPath([ 'chromium', 'chromium-browser' ], 'chromium');
    case 'firefox':
        return process.env.TABULO_FIREFOX || onPath([ 'firefox-esr', 'firefox' ], 'firefox-esr');
    case 'webkit':
        return process.env.TABULO_WEBKIT_DRIVER || onPath([ 'WebKitWebDriver' ], 'webkit2gtk-driver');
    }
    throw new Error(`unknown engine "${engine}": one of ${engineNames.join(', ')}`);
}

// Launches an engine's browser (headless where it can be). The result has playwright's newContext()
// and close(), and tabuloEngine naming the engine.
export async function launch(engine = engineName) {
    if (engine === 'chromium') {
        const browser = await chromium.launch({executablePath : executable('chromium'), headless : true});
        browser.tabuloEngine = 'chromium';
        return browser;
    }
    if (engine === 'firefox')
        return launchFirefox();
    if (engine === 'webkit')
        return launchWebKit();
    throw new Error(`unknown engine "${engine}": one of ${engineNames.join(', ')}`);
}

// ---- what the WebDriver engines share: a page made of a few primitives ----------------------------

const sleep = ms => new Promise(done => setTimeout(done, ms));

// Runs in the page: the elements a chain of steps finds, each step a CSS selector or a role and
// accessible name (as far as these pages need: buttons, text boxes, list boxes, dialogs).
function resolveSteps(steps) {
    const roles = {
        button : 'button,[role=button],input[type=button],input[type=submit]',
        textbox : 'input:not([type]),input[type=text],input[type=search],textarea,[role=textbox]',
        dialog : 'dialog:not([role]),[role=dialog],[role=alertdialog]', // a <dialog> with a role of its own is that role
        listbox : '[role=listbox],select',
        option : '[role=option],option',
        status : '[role=status]',
        link : 'a[href],[role=link]',
    };
    const shown = e => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden';
    const textOf = ids => ids.split(/\s+/)
                              .map(id => document.getElementById(id))
                              .filter(Boolean)
                              .map(e => e.textContent)
                              .join(' ');
    const nameOf = e => {
        if (e.getAttribute('aria-labelledby'))
            return textOf(e.getAttribute('aria-labelledby'));
        if (e.getAttribute('aria-label'))
            return e.getAttribute('aria-label');
        if (e.labels?.length)
            return [...e.labels ].map(l => l.textContent).join(' ');
        if (e.matches('input,textarea'))
            return e.getAttribute('placeholder') ?? '';
        return e.textContent;
    };
    const squash = s => s.replace(/\s+/g, ' ').trim();
    let found = [ document ];
    for (const step of steps) {
        const next = [];
        for (const root of found) {
            if (step.css) {
                next.push(...root.querySelectorAll(step.css));
                continue;
            }
            for (const e of root.querySelectorAll(roles[step.role] ?? `[role=${step.role}]`)) {
                if (!shown(e) || e.closest('[aria-hidden=true]'))
                    continue;
                if (step.name !== undefined) {
                    const name = squash(nameOf(e));
                    const ok = step.exact ? name === step.name
                                          : name.toLowerCase().includes(String(step.name).toLowerCase());
                    if (!ok)
                        continue;
                }
                next.push(e);
            }
        }
        found = [...new Set(next) ];
    }
    return found;
}

// Runs in the page: an element's rectangle on the screen, in CSS px of the view. WebKit gives the
// rectangle of an element under CSS zoom in unzoomed units; it is scaled back by the zoom there.
function screenRect(e) {
    const r = e.getBoundingClientRect();
    let zoom = 1, zoomed = null;
    for (let a = e; a; a = a.parentElement) {
        const z = Number(getComputedStyle(a).zoom) || 1;
        if (z !== 1)
            zoomed ??= a;
        zoom *= z;
    }
    if (!zoomed || zoom === 1 || Math.abs(zoomed.getBoundingClientRect().width - zoomed.offsetWidth) >= 1)
        return {left : r.left, top : r.top, width : r.width, height : r.height};
    return {left : r.left * zoom, top : r.top * zoom, width : r.width * zoom, height : r.height * zoom};
}

// Keys by playwright's names, as WebDriver's code points.
const keyCodes = {
    Tab : '\uE004',
    Enter : '\uE007',
    Escape : '\uE00C',
    Space : ' ',
    ' ' : ' ',
    Backspace : '\uE003',
    Delete : '\uE017',
    Shift : '\uE008',
    Control : '\uE009',
    Alt : '\uE00A',
    Meta : '\uE03D',
    PageUp : '\uE00E',
    PageDown : '\uE00F',
    End : '\uE010',
    Home : '\uE011',
    ArrowLeft : '\uE012',
    ArrowUp : '\uE013',
    ArrowRight : '\uE014',
    ArrowDown : '\uE015',
};

function keyActions(combo) {
    const parts = combo === '+' ? [ '+' ] : combo.split('+');
    const codes = parts.map(part => keyCodes[part] ?? (part.length === 1 ? part : null));
    if (codes.includes(null))
        throw new Error(`unknown key "${combo}"`);
    return [
        ...codes.map(value => ({type : 'keyDown', value})),
        ...codes.reverse().map(value => ({type : 'keyUp', value}))
    ];
}

const typeActions =
    text => [...text].flatMap(ch => [{type : 'keyDown', value : ch}, {type : 'keyUp', value : ch}]);

// A page over primitives: run(source, arg) evaluates `(source)(arg)` in the page and returns its
// JSON result; act(actions) performs WebDriver input actions; goto(url); shot() gives a PNG buffer.
class DriverPage {
    constructor(context, primitives) {
        this._context = context;
        this._p = primitives;
        this._listeners = {request : [], pageerror : []};
        this.keyboard = {
            press : key => this._p.act([ {type : 'key', id : 'keyboard', actions : keyActions(key)} ]),
            type : text => this._p.act([ {type : 'key', id : 'keyboard', actions : typeActions(text)} ]),
            down : key => this._p.act([ {
                type : 'key',
                id : 'keyboard',
                actions : [ {type : 'keyDown', value : keyCodes[key] ?? key} ]
            } ]),
            up : key => this._p.act([
                {type : 'key', id : 'keyboard', actions : [ {type : 'keyUp', value : keyCodes[key] ?? key} ]}
            ]),
        };
        this.mouse = {
            click : (x, y) => this._p.act([ {
                type : 'pointer',
                id : 'mouse',
                parameters : {pointerType : 'mouse'},
                actions : [
                    {type : 'pointerMove', x : Math.round(x), y : Math.round(y), origin : 'viewport'},
                    {type : 'pointerDown', button : 0}, {type : 'pointerUp', button : 0}
                ]
            } ]),
        };
    }

    context() { return this._context; }
    on(event, listener) { this._listeners[event]?.push(listener); }
    _emit(event, value) {
        for (const listener of this._listeners[event] ?? [])
            listener(value);
    }
    get _timeout() { return this._context._timeout; }

    async goto(url) { await this._p.goto(url); }
    async waitForLoadState() { await this.waitForFunction(() => document.readyState === 'complete'); }
    evaluate(fn, arg) { return this._p.run(String(fn), arg); }
    // Composed here rather than eval'd in the page: a page under a strict Content-Security-Policy
    // forbids eval, not the driver's own scripts.
    $eval(selector, fn, arg) {
        return this._p.run(`({selector, arg}) => {
            const element = document.querySelector(selector);
            if (!element) throw new Error('no element matches ' + selector);
            return (${fn})(element, arg);
        }`,
                           {selector, arg});
    }
    $$eval(selector, fn, arg) {
        return this._p.run(`({selector, arg}) => (${fn})([...document.querySelectorAll(selector)], arg)`,
                           {selector, arg});
    }
    // Polls until fn gives something true. A page that is navigating has no document to ask for a
    // moment (after a link is followed): an error then is tried again, and given at the timeout.
    async waitForFunction(fn, arg, {timeout} = {}) {
        const until = Date.now() + (timeout ?? this._timeout);
        for (;;) {
            let got, failed;
            try {
                got = await this.evaluate(fn, arg);
            } catch (error) {
                failed = error;
            }
            if (got)
                return got;
            if (Date.now() > until)
                throw failed ?? new Error(`timed out waiting for ${String(fn).slice(0, 120)}`);
            await sleep(15);
        }
    }
    locator(css) { return new Locator(this, [ {css} ]); }
    getByRole(role, {name, exact} = {}) { return new Locator(this, [ {role, name, exact} ]); }
    click(css, options) { return this.locator(css).click(options); }
    async screenshot({path} = {}) {
        const png = await this._p.shot();
        if (path)
            writeFileSync(path, png);
        return png;
    }
    setViewportSize(size) { return this._p.viewport(size); }
    close() { return this._p.close?.(); }
}

class Locator {
    constructor(page, steps) {
        this._page = page;
        this._steps = steps;
    }
    locator(css) { return new Locator(this._page, [...this._steps, {css} ]); }
    getByRole(role, {name, exact} = {}) {
        return new Locator(this._page, [...this._steps, {role, name, exact} ]);
    }

    // Runs fn(element, arg) on the one element found, or fn(null, arg) when there is none.
    _on(fn, arg) {
        return this._page.evaluate(`({steps, arg}) => {
            const found = (${resolveSteps})(steps);
            if (found.length > 1) return {strict: found.length};
            return {value: (${fn})(found[0] ?? null, arg)};
        }`,
                                   {steps : this._steps, arg});
    }
    async _one(fn, arg, {timeout, wait = e => e} = {}) {
        const until = Date.now() + (timeout ?? this._page._timeout);
        for (;;) {
            const got = await this._on(`(element, arg) => {
                if (!element) return {missing: true};
                const ready = (${wait})(element);
                return ready ? {value: (${fn})(element, arg)} : {waiting: true};
            }`,
                                       arg);
            if (got.strict)
                throw new Error(`${JSON.stringify(this._steps)} matches ${got.strict} elements`);
            if (got.value && !got.value.missing && !got.value.waiting)
                return got.value.value;
            if (Date.now() > until)
                throw new Error(`timed out waiting for ${JSON.stringify(this._steps)}`);
            await sleep(15);
        }
    }

    count() { return this._page.evaluate(`steps => (${resolveSteps})(steps).length`, this._steps); }
    async waitFor({state = 'visible', timeout} = {}) {
        const until = Date.now() + (timeout ?? this._page._timeout);
        for (;;) {
            const {value} = await this._on(`(element, state) => {
                const shown = element && element.getClientRects().length > 0 &&
                              getComputedStyle(element).visibility !== 'hidden';
                return state === 'attached' ? !!element : state === 'detached' ? !element
                     : state === 'hidden' ? !shown : shown;
            }`,
                                           state);
            if (value)
                return;
            if (Date.now() > until)
                throw new Error(`timed out waiting for ${JSON.stringify(this._steps)} to be ${state}`);
            await sleep(15);
        }
    }
    textContent() { return this._one(e => e.textContent); }
    innerText() { return this._one(e => e.innerText); }
    inputValue() { return this._one(e => e.value); }
    isEnabled() { return this._one(e => !e.disabled && e.getAttribute('aria-disabled') !== 'true'); }
    evaluate(fn, arg) { return this._one(`(element, arg) => (${fn})(element, arg)`, arg); }
    async boundingBox() {
        return this._one(`e => {
            const r = (${screenRect})(e);
            return r.width || r.height ? {x : r.left, y : r.top, width : r.width, height : r.height} : null;
        }`);
    }

    // A real mouse click in the middle of the element, once it is visible, enabled and the one that
    // the point hits (unless forced), as playwright's click waits.
    async click({force = false, timeout} = {}) {
        const centre = await this._one(`e => {
            e.scrollIntoView({block : 'nearest', inline : 'nearest'});
            const r = (${screenRect})(e);
            return {x : r.left + r.width / 2, y : r.top + r.height / 2};
        }`,
                                       null, {
                                           timeout,
                                           wait : force ? 'e => true' : `e => {
                const r = e.getBoundingClientRect();
                if (!r.width || !r.height || e.disabled || getComputedStyle(e).visibility === 'hidden') return false;
                e.scrollIntoView({block: 'nearest', inline: 'nearest'});
                const b = (${screenRect})(e);
                const hit = document.elementFromPoint(b.left + b.width / 2, b.top + b.height / 2);
                return !!hit && (hit === e || e.contains(hit));
            }`
                                       });
        await this._page.mouse.click(centre.x, centre.y);
    }
    // A picture of the element alone (a locator of one CSS selector).
    async screenshot({path} = {}) {
        const css = this._steps.map(step => step.css).join(' ');
        if (this._steps.some(step => !step.css))
            throw new Error('a picture of an element needs a CSS selector');
        const box = await this.boundingBox();
        const png = await this._page._p.shotOf(css, box);
        if (path)
            writeFileSync(path, png);
        return png;
    }
    async fill(text) {
        await this._one((e, text) => {
            e.focus();
            e.value = text;
            e.dispatchEvent(new Event('input', {bubbles : true}));
            e.dispatchEvent(new Event('change', {bubbles : true}));
        }, text, {wait : 'e => !e.disabled'});
    }
    async pressSequentially(text) {
        await this._one(e => e.focus(), null, {wait : 'e => !e.disabled'});
        await this._page.keyboard.type(text);
    }
}

class DriverContext {
    constructor(browser, open, close) {
        this._browser = browser;
        this._open = open;
        this._closeIt = close;
        this._timeout = 30000;
        this._pages = [];
    }
    browser() { return this._browser; }
    setDefaultTimeout(ms) { this._timeout = ms; }
    async newPage() {
        const page = await this._open(this);
        this._pages.push(page);
        return page;
    }
    async close() { await this._closeIt(this); }
}

// Waits until a child's output has printed a line that `pattern` matches; gives the match.
function waitForLine(stream, pattern, what, ms = 30000) {
    return new Promise((done, fail) => {
        let seen = '';
        const timer = setTimeout(() => fail(new Error(`${what} did not start: ${seen.slice(-800)}`)), ms);
        stream.on('data', chunk => {
            seen += chunk;
            const m = seen.match(pattern);
            if (m) {
                clearTimeout(timer);
                done(m);
            }
        });
    });
}

function stopChild(child) {
    if (child && child.exitCode === null && child.signalCode === null) {
        const gone = new Promise(done => child.once('exit', done));
        child.kill('SIGTERM');
        const force = setTimeout(() => child.kill('SIGKILL'), 3000);
        return gone.finally(() => clearTimeout(force));
    }
    return Promise.resolve();
}

const defaultViewport = {
    width : 1280,
    height : 720
}; // as playwright's contexts have it

// ---- Firefox ESR through WebDriver BiDi -----------------------------------------------------------

class Bidi {
    constructor(socket) {
        this.socket = socket;
        this.next = 1;
        this.pending = new Map();
        this.handlers = new Set();
        socket.on('message', data => {
            const message = JSON.parse(data);
            if (message.id && this.pending.has(message.id)) {
                const {done, fail} = this.pending.get(message.id);
                this.pending.delete(message.id);
                if (message.type === 'error')
                    fail(new Error(`${message.error}: ${message.message}`));
                else
                    done(message.result);
            } else if (message.type === 'event') {
                for (const handler of this.handlers)
                    handler(message);
            }
        });
    }
    send(method, params = {}) {
        const id = this.next++;
        return new Promise((done, fail) => {
            this.pending.set(id, {done, fail});
            this.socket.send(JSON.stringify({id, method, params}));
        });
    }
}

// Page functions are called with their argument as JSON text and give their result as JSON text,
// so that nothing depends on either protocol's own serialisation of values.
const wrapped = source => `async json => {
    const result = await (${source})(JSON.parse(json));
    return JSON.stringify(result === undefined ? null : result);
}`;

async function launchFirefox() {
    const profile = mkdtempSync(join(tmpdir(), 'tabulo-firefox-'));
    // Quiet: no first-run pages, no updates, no telemetry; the same scroll bars as the other engines.
    writeFileSync(join(profile, 'user.js'), [
        'user_pref("browser.shell.checkDefaultBrowser", false);',
        'user_pref("app.update.enabled", false);',
        'user_pref("datareporting.policy.dataSubmissionEnabled", false);',
        'user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);',
        'user_pref("browser.startup.homepage_override.mstone", "ignore");',
        'user_pref("layout.css.prefers-color-scheme.content-override", 1);',
    ].join('\n'));
    const child = spawn(
        executable('firefox'),
        [ '--headless', '--no-remote', '--profile', profile, '--remote-debugging-port', '0', 'about:blank' ],
        {stdio : [ 'ignore', 'pipe', 'pipe' ], env : {...process.env, MOZ_CRASHREPORTER_DISABLE : '1'}});
    child.stdout.resume();
    const [, address] =
        await waitForLine(child.stderr, /WebDriver BiDi listening on (ws:\/\/\S+)/, 'firefox-esr');
    child.stderr.resume();
    const socket = new WebSocket(`${address}/session`);
    await new Promise((done, fail) => {
        socket.once('open', done);
        socket.once('error', fail);
    });
    const bidi = new Bidi(socket);
    await bidi.send('session.new', {capabilities : {alwaysMatch : {acceptInsecureCerts : false}}});
    await bidi.send('session.subscribe', {events : [ 'log.entryAdded', 'network.beforeRequestSent' ]});
    const pages = new Map(); // browsing context id -> page
    bidi.handlers.add(({method, params}) => {
        if (method === 'log.entryAdded' && params.type === 'javascript' && params.level === 'error')
            pages.get(params.source?.context)?._emit('pageerror', params.text);
        if (method === 'network.beforeRequestSent')
            pages.get(params.context)?._emit('request', {url : () => params.request.url});
    });

    const browser = {
        tabuloEngine : 'firefox',
        async newContext({viewport = defaultViewport} = {}) {
            const {userContext} = await bidi.send('browser.createUserContext');
            return new DriverContext(
                browser,
                async context => {
                    const {context : id} =
                        await bidi.send('browsingContext.create', {type : 'tab', userContext});
                    const setViewport = size =>
                        bidi.send('browsingContext.setViewport', {context : id, viewport : size});
                    await setViewport(viewport);
                    const page = new DriverPage(context, {
                        goto : url =>
                            bidi.send('browsingContext.navigate', {context : id, url, wait : 'complete'}),
                        async run(source, arg) {
                            const reply = await bidi.send('script.callFunction', {
                                functionDeclaration : wrapped(source),
                                target : {context : id},
                                arguments : [
                                    {type : 'string', value : JSON.stringify(arg === undefined ? null : arg)}
                                ],
                                awaitPromise : true,
                                userActivation : false
                            });
                            if (reply.type === 'exception')
                                throw new Error(`in the page: ${reply.exceptionDetails.text}`);
                            return JSON.parse(reply.result.value);
                        },
                        act : actions => bidi.send('input.performActions', {context : id, actions}),
                        async shot() {
                            const {data} =
                                await bidi.send('browsingContext.captureScreenshot', {context : id});
                            return Buffer.from(data, 'base64');
                        },
                        async shotOf(css, box) {
                            const {data} = await bidi.send('browsingContext.captureScreenshot',
                                                           {context : id, clip : {type : 'box', ...box}});
                            return Buffer.from(data, 'base64');
                        },
                        viewport : setViewport,
                        close : () => bidi.send('browsingContext.close', {context : id}),
                    });
                    pages.set(id, page);
                    return page;
                },
                async () => { await bidi.send('browser.removeUserContext', {userContext}); });
        },
        async close() {
            try {
                await Promise.race([ bidi.send('browser.close'), sleep(3000) ]);
            } catch {
            }
            socket.terminate();
            await stopChild(child);
            rmSync(profile, {recursive : true, force : true});
        },
    };
    return browser;
}

// ---- WebKitGTK through WebKitWebDriver ------------------------------------------------------------

const freePort = () => new Promise((done, fail) => {
    const server = createServer();
    server.once('error', fail);
    server.listen(0, '127.0.0.1', () => {
        const {port} = server.address();
        server.close(() => done(port));
    });
});

// The MiniBrowser that Debian's WebKitGTK ships beside its library, in the multiarch folder
// (/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser and the like).
function miniBrowser() {
    if (process.env.TABULO_MINIBROWSER)
        return process.env.TABULO_MINIBROWSER;
    const found = [];
    for (const lib of ['/usr/lib', '/usr/libexec']) {
        const dirs = [
            lib, ...readdirSync(lib, {withFileTypes : true})
                     .filter(d => d.isDirectory() && d.name.includes('-linux-'))
                     .map(d => join(lib, d.name))
        ];
        for (const dir of dirs) {
            for (const api of readdirSync(dir).filter(name => /^webkit(2)?gtk-[\d.]+$/.test(name)).sort()) {
                const candidate = join(dir, api, 'MiniBrowser');
                try {
                    accessSync(candidate, constants.X_OK);
                    found.push(candidate);
                } catch {
                }
            }
        }
    }
    if (!found.length)
        throw new Error('no WebKitGTK MiniBrowser (Debian: apt-get install webkit2gtk-driver)');
    return found[0];
}

// A private X server for the MiniBrowser: WebKitGTK draws into a real window.
async function startXvfb() {
    const child = spawn('Xvfb', [ '-displayfd', '3', '-screen', '0', '1600x1200x24', '-nolisten', 'tcp' ],
                        {stdio : [ 'ignore', 'ignore', 'pipe', 'pipe' ]});
    child.stderr.resume();
    const [, display] = await waitForLine(child.stdio[3], /^(\d+)\n/, 'Xvfb', 15000);
    return {display : `:${display}`, stop : () => stopChild(child)};
}

async function launchWebKit() {
    const xvfb = await startXvfb();
    const port = await freePort();
    const driver =
        spawn(executable('webkit'), [ `--port=${port}` ],
              {stdio : [ 'ignore', 'pipe', 'pipe' ], env : {...process.env, DISPLAY : xvfb.display}});
    driver.stdout.resume();
    driver.stderr.resume();
    const base = `http://127.0.0.1:${port}`;
    const call = async (method, path, body) => {
        const response = await fetch(base + path, {
            method,
            headers : {'Content-Type' : 'application/json'},
            body : body === undefined ? undefined : JSON.stringify(body)
        });
        const reply = await response.json();
        if (!response.ok)
            throw new Error(`WebDriver ${method} ${path}: ${reply.value?.error}: ${reply.value?.message}`);
        return reply.value;
    };
    for (let tries = 0;; ++tries) {
        try {
            await call('GET', '/status');
            break;
        } catch (error) {
            if (tries > 200)
                throw new Error(`WebKitWebDriver did not start: ${error.message}`);
            await sleep(25);
        }
    }
    let sessionId = null;
    const startSession = async () => {
        ({sessionId} = await call('POST', '/session', {
             capabilities : {
                 alwaysMatch :
                     {'webkitgtk:browserOptions' : {binary : miniBrowser(), args : [ '--automation' ]}}
             }
         }));
        await session('POST', '/timeouts', {script : 60000, pageLoad : 60000});
    };
    const session = (method, path, body) => call(method, `/session/${sessionId}${path}`, body);
    await startSession();

    // The window's outer size that gives the wanted viewport.
    async function setViewport({width, height}) {
        await session('POST', '/window/rect', {width, height});
        const inner = await run('() => [innerWidth, innerHeight]');
        await session('POST', '/window/rect', {width : 2 * width - inner[0], height : 2 * height - inner[1]});
    }
    async function run(source, arg) {
        const reply = await session('POST', '/execute/async', {
            script : `const done = arguments[arguments.length - 1];
                      (${wrapped(source)})(arguments[0]).then(value => done({value}),
                          error => done({error: String(error && error.stack || error)}));`,
            args : [ JSON.stringify(arg === undefined ? null : arg) ]
        });
        if (reply.error)
            throw new Error(`in the page: ${reply.error}`);
        return JSON.parse(reply.value);
    }
    // One window, so one page at a time: a new context starts it afresh from a blank page.
    let current = null;
    const browser = {
        tabuloEngine : 'webkit',
        async newContext({viewport = defaultViewport} = {}) {
            return new DriverContext(
                browser,
                async context => {
                    // A web process that crashed takes its session along: the next context gets a
                    // new one, so the crash fails one check, not all that follow.
                    try {
                        await session('POST', '/url', {url : 'about:blank'});
                    } catch (error) {
                        if (!/invalid session id/.test(error.message))
                            throw error;
                        process.stderr.write(
                            `WebKit lost its session (${error.message}); starting another\n`);
                        await startSession();
                    }
                    await setViewport(viewport);
                    current = new DriverPage(context, {
                        // No request events here (the harness asks its host what it served).
                        goto : url => session('POST', '/url', {url}),
                        run,
                        act : actions => session('POST', '/actions', {actions}),
                        async shot() {
                            // The snapshot is of the last frame drawn: let the page draw what it has.
                            await run(
                                '() => new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))');
                            return Buffer.from(await session('GET', '/screenshot'), 'base64');
                        },
                        // WebKitGTK's own element pictures come out black where the page has
                        // layers; the whole view is right, so the element is cut from it.
                        async shotOf(css, box) {
                            const whole = await this.shot();
                            const crop = spawnSync('convert',
                                                   [
                                                       'png:-', '-crop',
                                                       `${Math.round(box.width)}x${Math.round(box.height)}+${
                                                           Math.round(box.x)}+${Math.round(box.y)}`,
                                                       '+repage', 'png:-'
                                                   ],
                                                   {input : whole, maxBuffer : 1 << 28});
                            if (crop.status !== 0)
                                throw new Error(
                                    `convert (imagemagick) could not cut the picture: ${crop.stderr}`);
                            return crop.stdout;
                        },
                        viewport : setViewport,
                    });
                    return current;
                },
                async () => {
                    await session('DELETE', '/actions').catch(() => {});
                    await session('POST', '/url', {url : 'about:blank'});
                });
        },
        async close() {
            await session('DELETE', '').catch(() => {});
            await stopChild(driver);
            await xvfb.stop();
        },
    };
    return browser;
}
