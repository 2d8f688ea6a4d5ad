// The long-list benchmark of the browser build, as bench/ListBench.cpp is the desktop's: Rollcard1's
// Display IDs appends 12 lines a click; the list is grown to each size in turn and, at each, the
// cost of one more click (from the click to the next painted frame, median of --clicks) and what
// the page holds (its renderer process's resident memory, JavaScript heap, WebAssembly memory, DOM
// nodes) are taken. Headless chromium.
// Usage: node bench/web/lists.mjs [--sizes 0,12000,60000,240000] [--clicks 25] [--program Rollcard1]
import {readdirSync, readFileSync} from 'node:fs';

import {launch, openProgram, serveSite} from '../../tests/web/harness.mjs';

const option = (name, fallback) => {
    const at = process.argv.indexOf(`--${name}`);
    return at > 0 ? process.argv[at + 1] : fallback;
};
const sizes = option('sizes', '0,12000,60000,240000').split(',').map(Number);
const clicks = Number(option('clicks', 25));
const program = option('program', 'Rollcard1');

const median = values => {
    const sorted = [...values ].sort((a, b) => a - b);
    const mid = sorted.length >> 1;
    return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};

const browser = await launch();
const site = await serveSite();
const {page, context} = await openProgram(browser, site.url, program);
const cdp = await context.newCDPSession(page);
await cdp.send('Performance.enable');

// Clicks Display until the list holds at least `lines` lines, many clicks a task, as a flood would.
const grow = lines => page.evaluate(async lines => {
    const button = document.getElementById('cmdDisplay');
    const count = () => typeof rtPage.listLines === 'function' ? rtPage.listLines('lstIDs').length
                                                                 : document.querySelectorAll('#lstIDs [role=option]').length;
    while (count() < lines) {
        const batch = Math.min(500, Math.ceil((lines - count()) / 12));
        for (let i = 0; i < batch; i++)
            button.click();
        while (document.documentElement.dataset.state !== 'ready')
            await new Promise(done => setTimeout(done, 0));
    }
    return count();
}, lines);

// One click, timed from the click to the frame after it has been painted.
const clickToFrame = () => page.evaluate(() => new Promise(done => {
    const start = performance.now();
    document.getElementById('cmdDisplay').click();
    requestAnimationFrame(() => setTimeout(() => done(performance.now() - start), 0));
}));

// The resident memory of the renderer processes of the browser this run started (one page is open).
function rendererMemory(browserPid) {
    const parents = {}, renderers = [];
    for (const pid of readdirSync('/proc').filter(name => /^\d+$/.test(name))) {
        try {
            const status = readFileSync(`/proc/${pid}/status`, 'utf8');
            parents[pid] = status.match(/^PPid:\s+(\d+)/m)[1];
            if (readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes('--type=renderer'))
                renderers.push([pid, Number(status.match(/^VmRSS:\s+(\d+)/m)?.[1] ?? 0)]);
        } catch {
        }
    }
    const under = pid => {
        for (let p = pid; p && p !== '1'; p = parents[p])
            if (p === String(browserPid))
                return true;
        return false;
    };
    return renderers.filter(([pid]) => under(pid)).reduce((sum, [, kib]) => sum + kib, 0) / 1024;
}

async function held() {
    await cdp.send('HeapProfiler.collectGarbage');
    const metrics = Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map(m => [m.name, m.value]));
    const wasm = await page.evaluate(() => HEAP8.length);
    return {
        heap : metrics.JSHeapUsedSize / 2 ** 20,
        wasm : wasm / 2 ** 20,
        nodes : metrics.Nodes,
        process : rendererMemory(process.pid)
    };
}

const rows = [];
for (const size of sizes) {
    const reached = await grow(size);
    const times = [];
    for (let i = 0; i < clicks; i++)
        times.push(await clickToFrame());
    rows.push({lines : reached, click : median(times), ...(await held())});
}
await browser.close();
await site.close();

const fresh = rows[0];
console.log(`${program}, Display IDs, headless chromium; click = click to the next painted frame, median of ${clicks}`);
console.log('| Lines | Click | Page process | JS heap | wasm memory | DOM nodes | Click / fresh | Memory / fresh |');
console.log('|---|---|---|---|---|---|---|---|');
for (const r of rows) {
    console.log(`| ${r.lines.toLocaleString('en')} | ${r.click.toFixed(1)} ms | ${r.process.toFixed(0)} MiB | ${
        r.heap.toFixed(1)} MiB | ${r.wasm.toFixed(1)} MiB | ${r.nodes.toLocaleString('en')} | ${
        (r.click / fresh.click).toFixed(2)}x | ${(r.process / fresh.process).toFixed(2)}x |`);
}
