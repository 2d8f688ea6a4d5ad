// Takes a picture of one program's page of the built site in a browser engine (headless chromium
// unless --engine says firefox or webkit), after clicks of your choice, in the light or the dark
// colour scheme (chromium): the window region only, at device scale 1 or 2 (chromium).
// Usage: node scripts/web-screenshot.mjs PROGRAM OUT.png [--engine E] [--dark] [--scale N] [--click NAME]...
import {click, launch, openProgram, serveSite} from '../tests/web/harness.mjs';

const [program, out, ...rest] = process.argv.slice(2);
if (!program || !out) {
    console.error(
        'usage: node scripts/web-screenshot.mjs PROGRAM OUT.png [--engine E] [--dark] [--scale N] [--click NAME]...');
    process.exit(2);
}
const clicks = [];
let colorScheme = 'light', scale = 1, engine = undefined;
for (let i = 0; i < rest.length; ++i) {
    if (rest[i] === '--dark')
        colorScheme = 'dark';
    else if (rest[i] === '--scale')
        scale = Number(rest[++i]);
    else if (rest[i] === '--engine')
        engine = rest[++i];
    else if (rest[i] === '--click')
        clicks.push(rest[++i]);
}

const browser = await launch(engine);
const site = await serveSite();
try {
    const context = await browser.newContext({colorScheme, deviceScaleFactor : scale});
    const page = await context.newPage();
    await page.goto(new URL(`${program}.html`, site.url).href);
    await page.waitForFunction(() => document.documentElement.dataset.state === 'ready');
    for (const name of clicks)
        await click(page, name);
    // Settle focus where a person would see none: the picture shows the window, not a focus ring.
    await page.evaluate(() => document.activeElement?.blur());
    await page.locator('section.form')
        .screenshot({path : out, ...(engine && engine !== 'chromium' ? {} : {animations : 'disabled'})});
    await context.close();
} finally {
    await browser.close();
    await site.close();
}
