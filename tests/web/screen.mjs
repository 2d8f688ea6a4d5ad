// A page on a small screen, as the checks read it: whether anything needs sideways scrolling, how far
// the window was scaled to fit and whether every control kept its place in proportion, and whether a
// box (a dialog, the ended notice) lies inside what the reader sees and is centred on it.
import assert from 'node:assert/strict';

// The window as drawn: its scale, where its controls are in window pixels, and whether the page is
// wider than the view. WebKit gives the rectangles of a zoomed element in its own unzoomed units,
// the other engines in the page's; both are brought to what is on the screen.
export const windowOnScreen = (page, names) => page.evaluate(names => {
    const form = document.querySelector('section.form');
    const client = form.querySelector('.client');
    const zoom = Number(getComputedStyle(form).zoom) || 1;
    const box = form.getBoundingClientRect();
    const unzoomedRects = zoom < 1 && Math.abs(box.width - form.offsetWidth) < 1;
    const k = unzoomedRects ? zoom : 1; // from the rectangles given to screen pixels
    const origin = client.getBoundingClientRect();
    const scale = (origin.width * k) / client.offsetWidth;
    const controls = {};
    for (const name of names) {
        const r = document.getElementById(name).getBoundingClientRect();
        controls[name] =
            [ r.left - origin.left, r.top - origin.top, r.width, r.height ].map(v => v * k / scale);
    }
    return {
        zoom,
        scale,
        left : box.left * k,
        right : box.right * k,
        view : document.documentElement.clientWidth,
        scrollWidth : document.documentElement.scrollWidth,
        controls
    };
}, names);

// Checks that the window needs no sideways scrolling, lies inside the view, is drawn at full size
// when there is room (`room`: whether the view is wide enough for it) or smaller when there is not,
// and that every control is at its table place in proportion (to a pixel on the screen).
export async function assertWindowFits(page, expected, {room, why = ''} = {}) {
    const shown = await windowOnScreen(page, expected.controls.map(c => c.name));
    assert.ok(shown.scrollWidth <= shown.view,
              `${why}: the page is ${shown.scrollWidth} px wide in a view of ${shown.view}`);
    assert.ok(shown.left >= 0 && shown.right <= shown.view + 0.5,
              `${why}: the window from ${shown.left} to ${shown.right} px, in a view of ${shown.view}`);
    if (room === true)
        assert.equal(shown.scale, 1, `${why}: full size where it fits`);
    if (room === false)
        assert.ok(shown.scale < 1, `${why}: drawn smaller where it does not fit (scale ${shown.scale})`);
    for (const c of expected.controls) {
        const got = shown.controls[c.name];
        // Within a pixel on the screen: a scaled window's edges are drawn on whole device pixels, and
        // WebKit rounds the window's own place first (0.6 px off at most here).
        got.forEach((v, i) => assert.ok(Math.abs(v - c.place[i]) * shown.scale <= 1,
                                        `${why}: ${c.name} at ${got.map(n => n.toFixed(2))} (scale ${
                                            shown.scale.toFixed(3)}), in proportion ${c.place}`));
    }
    return shown;
}

// Where a box lies in what the reader sees (the visual viewport: under pinch zoom, part of the page's
// view), in CSS px of the page.
export const boxInView = (page, selector) => page.$eval(selector, element => {
    const v =
        window.visualViewport ?? {offsetLeft : 0, offsetTop : 0, width : innerWidth, height : innerHeight};
    const r = element.getBoundingClientRect();
    return {
        gaps : [
            r.left - v.offsetLeft, v.offsetLeft + v.width - r.right, r.top - v.offsetTop,
            v.offsetTop + v.height - r.bottom
        ],
        size : [ r.width, r.height ],
        view : [ v.width, v.height ],
        scrolled : [ scrollX, scrollY ]
    };
});

// A box wholly in view with at least `margin` px to spare on every side, and when `centred`, as far
// from either side.
export async function assertInView(page, selector, {centred = false, margin = 0, why = ''} = {}) {
    const seen = await boxInView(page, selector);
    const [left, right, top, bottom] = seen.gaps;
    const where =
        `${why}: ${selector} ${seen.size.map(Math.round)} with gaps ${seen.gaps.map(g => g.toFixed(1))} ` +
        `in a view of ${seen.view.map(Math.round)} scrolled to ${seen.scrolled}`;
    assert.ok(Math.min(left, right, top, bottom) >= margin - 0.5,
              `${where}: inside the view, ${margin} px to spare`);
    if (centred) {
        assert.ok(Math.abs(left - right) <= 1, `${where}: centred across`);
        assert.ok(Math.abs(top - bottom) <= 1, `${where}: centred up and down`);
    }
    return seen;
}
