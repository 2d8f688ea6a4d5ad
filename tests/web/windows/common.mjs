// What the window paths share: where text lies in a box, the selected line of a list, a search.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';

import {click} from '../harness.mjs';

// Where each TAB-separated field of each line starts, in px from the left of `selector`'s element:
// one entry per text node (a list line, or a printed line), as the browser laid the text out.
export const fieldStarts = (page, selector) => page.$eval(selector, box => {
    const left = box.getBoundingClientRect().left;
    const walker = document.createTreeWalker(box, NodeFilter.SHOW_TEXT);
    const out = [];
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        const text = node.textContent.replace(/\n$/, '');
        const starts = [];
        for (let at = 0; at <= text.length; at = text.indexOf('\t', at) + 1) {
            if (at < text.length && text[at] !== '\t') {
                const range = document.createRange();
                range.setStart(node, at);
                range.setEnd(node, at + 1);
                starts.push(Math.round(range.getBoundingClientRect().left - left));
            }
            if (text.indexOf('\t', at) < 0)
                break;
        }
        const whole = document.createRange();
        whole.selectNodeContents(node);
        out.push({text, starts, right : whole.getBoundingClientRect().right - left});
    }
    return out;
});

// Text a search box refuses and the words of its report, from the hand-written table the desktop
// tests read too.
export const badSearchText =
    JSON.parse(readFileSync(new URL('../../expected/bad-search-text.json', import.meta.url), 'utf8'));

export const rule15 = '='.repeat(15);
export const rule25 = '='.repeat(25);
export const twice = block => [...block, ...block];

export async function search(page, box, button, text) {
    await page.locator(`#${box}`).fill(text);
    await click(page, button);
}

// The selected line of a list box, counted from 0: the option marked selected, else the active
// descendant, at the place it tells a screen reader (only the lines in view are drawn).
export const selectedLine = (page, list) => page.$eval(`#${list}`, box => {
    const options = [...box.querySelectorAll('[role=option]') ];
    const active = box.getAttribute('aria-activedescendant');
    const option = options.find(o => o.getAttribute('aria-selected') === 'true') ??
                   options.find(o => active && o.id === active);
    return option ? Number(option.getAttribute('aria-posinset')) - 1 : -1;
});

// After arrow keys the selected line is inside the list's visible part, which scrolled to it.
export async function expectSelectedVisible(page, list) {
    const seen = await page.$eval(`#${list}`, box => {
        const option = [...box.querySelectorAll('[role=option]') ].find(
            o => o.getAttribute('aria-selected') === 'true' ||
                 o.id === box.getAttribute('aria-activedescendant'));
        const b = box.getBoundingClientRect();
        const o = option.getBoundingClientRect();
        return {inside : o.top >= b.top - 0.5 && o.bottom <= b.bottom + 0.5, scrolled : box.scrollTop};
    });
    assert.ok(seen.inside, `the selected line of ${list} is in view`);
    return seen.scrolled;
}
