// The five windows as the browser tests expect them: each window's layout, start state and accessible
// names from the hand-written table of windows (tests/expected/windows.json, which the desktop tests
// read too), and each program's paths with the desktop's exact texts (windows/*.mjs).
import {readFileSync} from 'node:fs';

import {Rollcard1, Rollcard2, Rollcard3} from './windows/idlists.mjs';
import {Rollcard4} from './windows/rollcard4.mjs';
import {Tabulo1} from './windows/tabulo1.mjs';

export {fieldStarts, selectedLine} from './windows/common.mjs';

export const table = JSON.parse(readFileSync(new URL('../expected/windows.json', import.meta.url), 'utf8'));

// '#rrggbb' as the browser's computed style gives it.
const rgb = hex => `rgb(${[1, 3, 5].map(at => parseInt(hex.slice(at, at + 2), 16)).join(', ')})`;

// What the table says of a window, in the shape the checks read: places and client size in CSS
// pixels, each control's text at start, and the colours the layout gives explicitly.
function fromTable(program) {
    const w = table.windows[program];
    const start = {};
    const explicitColours = {};
    const systemColours = {}; // control: the page's palette variable its background takes
    if (table.systemColours[w.background])
        systemColours['.client'] = table.systemColours[w.background].page;
    for (const c of w.controls) {
        start[c.name] = {listbox : [], textbox : c.caption}[c.kind] ?? c.caption;
        const {back, fore} = c.colours ?? {};
        if (back?.startsWith('#') && fore?.startsWith('#'))
            explicitColours[c.name] = [ rgb(back), rgb(fore) ];
        if (table.systemColours[back])
            systemColours[`#${c.name}`] = table.systemColours[back].page;
    }
    return {
        form : w.form,
        caption : w.caption,
        client : w.client,
        controls : w.controls.map(({name, kind, caption, place, enabled, accessibleName}) =>
                                      ({name, kind, caption, place, enabled, accessibleName})),
        start,
        startFocus : w.startFocus,
        explicitColours,
        systemColours,
    };
}

const paths = {
    Tabulo1,
    Rollcard1,
    Rollcard2,
    Rollcard3,
    Rollcard4
};

export const windows = Object.fromEntries(Object.entries(paths).map(([ program, own ]) => {
    const written = fromTable(program);
    return [ program, {...written, ...own, start : {...written.start, ...own.start}} ];
}));
