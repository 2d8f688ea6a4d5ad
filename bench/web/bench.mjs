// The browser build's benchmark, in one run of headless chromium: for each program's page, side by
// side with a peer page of the same window made of plain static elements and no script (the floor of
// the browser): cold first contentful paint, click to the next painted frame, and page weight.
// "Usable" is the moment the page takes clicks (its program runs), against the peer's first paint.
// Usage: node bench/web/bench.mjs [--rounds N] [--clicks N] [--cpu N] [--site DIR] [--programs A,B]
// (after the web preset)
import {cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {cpus, release, tmpdir, totalmem} from 'node:os';
import {join} from 'node:path';
import {gzipSync} from 'node:zlib';

import {fillButtons, launch, programs, serveSite, siteDir} from '../../tests/web/harness.mjs';

const option = (name, fallback) => {
    const at = process.argv.indexOf(`--${name}`);
    return at > 0 ? process.argv[at + 1] : fallback;
};
const rounds = Number(option('rounds', 21));
// --cpu N: every load with the CPU slowed N times (chromium's throttling), as on a cheap laptop.
const cpu = Number(option('cpu', 1));
const clicks = Number(option('clicks', 40));
const site = option('site', siteDir);
const measured = option('programs', programs.join(',')).split(',');

// The button each program's click measure presses: the first that fills its window, a command that
// changes what the window shows.
const pressed = Object.fromEntries(programs.map(program => [program, fillButtons[program][0]]));

const median = values => {
    const sorted = [...values ].sort((a, b) => a - b);
    const mid = sorted.length >> 1;
    return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};
const quantile = (values, q) => [...values].sort(
    (a, b) => a - b)[Math.min(values.length - 1, Math.floor(q * values.length))];

// The served folder: a copy of the site plus peer/<Program>.html beside it.
const root = mkdtempSync(join(tmpdir(), 'tabulo-bench-'));
cpSync(site, root, {recursive : true});
const server = await serveSite(root);
const browser = await launch();

// A page's weight: every file it loaded from the site (once, however often it was asked for), each
// gzipped at the strongest level.
const weight = urls =>
    [...new Set(urls) ].filter(url => url.startsWith(server.url))
        .map(url => new URL(url).pathname.slice(1))
        .reduce((sum, path) => ({
                    raw : sum.raw + readFileSync(join(root, path)).length,
                    gzip : sum.gzip + gzipSync(readFileSync(join(root, path)), {level : 9}).length
                }),
                {raw : 0, gzip : 0});

// The peer: the program's window as its own page drew it, once ready, with every script and event
// attribute taken out: the same elements and styles, nothing to run.
async function makePeer(program) {
    const context = await browser.newContext();
    const page = await context.newPage();
    const urls = [];
    page.on('request', request => urls.push(request.url()));
    await page.goto(`${server.url}${program}.html`);
    await page.waitForFunction(() => document.documentElement.dataset.state === 'ready');
    const html = await page.evaluate(() => {
        const copy = document.documentElement.cloneNode(true);
        copy.querySelectorAll('script, link[rel=preload]').forEach(element => element.remove());
        // The peer lives one folder down: its style sheet and icon are the page's own.
        copy.querySelectorAll('link[href]')
            .forEach(link => link.setAttribute('href', '../' + link.getAttribute('href')));
        for (const element of copy.querySelectorAll('*'))
            for (const attribute of [...element.attributes])
                if (attribute.name.startsWith('on'))
                    element.removeAttribute(attribute.name);
        return '<!doctype html>\n' + copy.outerHTML;
    });
    writeFileSync(join(root, 'peer', `${program}.html`), html);
    await context.close();
    return {
        page : weight(urls),
        peer : weight([ `${server.url}peer/${program}.html`, ...urls.filter(u => /\.(css|svg)$/.test(u)) ])
    };
}

// First contentful paint of one cold load: a new browser context (no cache, no compiled code).
// For a program's page also the moment it takes clicks (data-state "ready"), which a page may reach
// after its first paint.
async function firstPaint(url, {ready = false} = {}) {
    const context = await browser.newContext();
    const page = await context.newPage();
    if (cpu > 1)
        await (await context.newCDPSession(page)).send('Emulation.setCPUThrottlingRate', {rate : cpu});
    // The page reports both moments itself, on its console: evaluating anything in the page while
    // it starts would put the driver's own script on the main thread the program needs.
    await page.addInitScript(waitsForReady => {
        let fcp = null, ready = waitsForReady ? null : 0;
        const report = () => {
            if (fcp !== null && ready !== null)
                console.debug('bench ' + JSON.stringify({fcp, ready}));
        };
        new PerformanceObserver(list => {
            const entry = list.getEntries().find(e => e.name === 'first-contentful-paint');
            if (entry && fcp === null) {
                fcp = entry.startTime;
                report();
            }
        }).observe({type : 'paint', buffered : true});
        if (waitsForReady)
            new MutationObserver((_, observer) => {
                if (document.documentElement.dataset.state === 'ready') {
                    ready = performance.now();
                    observer.disconnect();
                    report();
                }
            }).observe(document, {attributes : true, subtree : true, attributeFilter : [ 'data-state' ]});
    }, ready);
    const reported = page.waitForEvent('console', {predicate : message => message.text().startsWith('bench '),
                                                   timeout : 60000});
    await page.goto(url, {waitUntil : 'load'});
    const {fcp, ready : readyAt} = JSON.parse((await reported).text().slice('bench '.length));
    await context.close();
    return {fcp, ready : readyAt};
}

// Clicks through the mouse; the page notes the click's time stamp and the frame count then, and on
// the first change to the window after it, the next frame's count and the moment that frame is done
// (a task posted from its animation frame callback runs after the frame is committed).
async function clickToPaint(program) {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(`${server.url}${program}.html`);
    await page.waitForFunction(() => document.documentElement.dataset.state === 'ready');
    await page.evaluate(() => {
        window.benchFrames = 0;
        const tick = () => {
            ++window.benchFrames;
            requestAnimationFrame(tick);
        };
        requestAnimationFrame(tick);
        window.benchResults = [];
        let pending = null;
        addEventListener('click', event => { pending = {t0 : event.timeStamp, frame : window.benchFrames}; },
                         true);
        new MutationObserver(() => {
            if (!pending)
                return;
            const click = pending;
            pending = null;
            requestAnimationFrame(() => {
                const frame = window.benchFrames;
                const channel = new MessageChannel();
                channel.port1.onmessage = () => window.benchResults.push(
                    {ms : performance.now() - click.t0, frames : frame - click.frame});
                channel.port2.postMessage(0);
            });
        })
            .observe(document.querySelector('section.form'),
                     {subtree : true, childList : true, characterData : true, attributes : true});
    });
    const button = await page.locator(`#${pressed[program]}`).boundingBox();
    for (let n = 0; n < clicks; ++n) {
        const before = await page.evaluate(() => window.benchResults.length);
        await page.mouse.click(button.x + button.width / 2, button.y + button.height / 2);
        await page.waitForFunction(count => window.benchResults.length > count, before);
    }
    const results = await page.evaluate(() => window.benchResults);
    await context.close();
    return {ms : results.map(r => r.ms), frames : results.map(r => r.frames)};
}

try {
    mkdirSync(join(root, 'peer'));
    const weights = {}, paints = {};
    for (const program of measured) {
        weights[program] = await makePeer(program);
        paints[program] = {page : [], peer : [], ready : []};
    }
    // Rounds outside, programs inside, and the page and its peer in turn first, so a drift of the
    // machine's load over the run falls on every program and on both sides alike.
    for (let n = 0; n < rounds; ++n) {
        for (const program of measured) {
            const order = n % 2 ? [ 'peer', 'page' ] : [ 'page', 'peer' ];
            for (const which of order) {
                const url =
                    which === 'page' ? `${server.url}${program}.html` : `${server.url}peer/${program}.html`;
                const load = await firstPaint(url, {ready : which === 'page'});
                paints[program][which].push(load.fcp);
                if (which === 'page')
                    paints[program].ready.push(load.ready);
            }
        }
    }
    const rows = [];
    for (const program of measured) {
        const {page, peer, ready} = paints[program];
        const click = await clickToPaint(program);
        rows.push({
            program,
            page : median(page),
            peer : median(peer),
            ready : median(ready),
            pageSpread : [ quantile(page, 0.25), quantile(page, 0.75) ],
            click : median(click.ms),
            clickWorst : Math.max(...click.ms),
            inOneFrame : click.frames.filter(f => f <= 1).length,
            clicks : click.ms.length,
            weights : weights[program]
        });
    }

    const kb = bytes => (bytes / 1024).toFixed(1);
    console.log(`Headless chromium ${browser.version()}, ${cpus().length} x ${cpus()[0].model}, ` +
                `${(totalmem() / 2 ** 30).toFixed(0)} GiB, Linux ${release()}; ${rounds} cold loads each, ${
                    clicks} clicks each${cpu > 1 ? `, CPU slowed ${cpu}x` : ''}\n`);
    console.log(
        '| Program | FCP page, median ms | (25-75 %) | FCP peer, ms | Ratio | Page takes clicks, ms | Usable / peer FCP | Click to painted frame, median ms | worst | in the next frame | Page gzipped, KB | raw, KB | Peer gzipped, KB |');
    console.log('|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|');
    for (const r of rows)
        console.log(
            `| ${r.program} | ${r.page.toFixed(1)} | ${r.pageSpread.map(v => v.toFixed(0)).join('-')} | ${
                r.peer.toFixed(1)} | ` +
            `${(r.page / r.peer).toFixed(2)}x | ${r.ready.toFixed(1)} | ${(r.ready / r.peer).toFixed(2)}x | ${
                r.click.toFixed(1)} | ${r.clickWorst.toFixed(1)} | ${r.inOneFrame}/${r.clicks} | ` +
            `${kb(r.weights.page.gzip)} | ${kb(r.weights.page.raw)} | ${kb(r.weights.peer.gzip)} |`);
} finally {
    await browser.close();
    await server.close();
    rmSync(root, {recursive : true, force : true});
}
