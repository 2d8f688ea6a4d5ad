// Takes a picture of one program's page of the built site in a browser engine (headless chromium
// unless --engine says firefox or webkit), after clicks of your choice, in the light or the dark
// colour scheme (chromium): the window region only, at device scale 1 or 2 (chromium).
// With --arrays the page opens with its arrays shown (#arrays) and the picture takes them in too;
// --fill NAME=TEXT types into a text box first, --key KEY presses a key in the step buttons.
// Usage: node scripts/web-screenshot.mjs PROGRAM OUT.png [--engine E] [--dark] [--scale N] [--arrays]
//        [--click NAME | --fill NAME=TEXT | --key KEY]...
import {click, launch, openProgram, serveSite} from '../tests/web/harness.mjs';

const [program, out, ...rest] = process.argv.slice(2);
if (!program || !out) {
    console.error(
        'usage: node scripts/web-screenshot.mjs PROGRAM OUT.png [--engine E] [--dark] [--scale N] [--arrays]' +
        ' [--click NAME | --fill NAME=TEXT | --key KEY]...');
    process.exit(2);
}
const clicks = [];
let colorScheme = 'light', scale = 1, engine = undefined, arrays = false;
for (let i = 0; i < rest.length; ++i) {
    if (rest[i] === '--dark')
        colorScheme = 'dark';
    else if (rest[i] === '--scale')
        scale = Number(rest[++i]);
    else if (rest[i] === '--engine')
        engine = rest[++i];
    else if (rest[i] === '--arrays')
        arrays = true;
    else if (rest[i] === '--click' || rest[i] === '--fill' || rest[i] === '--key')
        clicks.push([rest[i], rest[++i]]);
}

const browser = await launch(engine);
const site = await serveSite();
try {
    const context = await browser.newContext({colorScheme, deviceScaleFactor : scale});
    const page = await context.newPage();
    await page.goto(new URL(`${program}.html${arrays ? '#arrays' : ''}`, site.url).href);
    await page.waitForFunction(() => document.documentElement.dataset.state === 'ready');
    for (const [what, name] of clicks) {
        if (what === '--click')
            await click(page, name);
        else if (what === '--fill')
            await page.fill('#' + name.split('=')[0], name.slice(name.indexOf('=') + 1));
        else
            await page.press('.arrays-steps button', name);
    }
    // Settle focus where a person would see none: the picture shows the window, not a focus ring.
    await page.evaluate(() => document.activeElement?.blur());
    await page.locator(arrays ? 'main' : 'section.form')
        .screenshot({path : out, ...(engine && engine !== 'chromium' ? {} : {animations : 'disabled'})});
    await context.close();
} finally {
    await browser.close();
    await site.close();
}
