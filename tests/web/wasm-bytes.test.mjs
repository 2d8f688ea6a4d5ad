// The bytes a page script carries its wasm in: the expression gives back every byte as it went in,
// the escaped and the swapped ones, and a NUL before a digit too. Run under node, no browser.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {runInNewContext} from 'node:vm';

import {bytesExpression} from '../../runtime/web/wasm-bytes.mjs';

// Every byte value, then the ones the literal escapes, each beside what could change its meaning: a
// NUL before a digit ("\01" would be an octal escape), a backslash before a quote, CR LF.
const every = Array.from({length : 256}, (_, byte) => byte);
// A wasm's bytes are far from uniform, so some are swapped with rarer ones (and swapped back): a run
// of 0x80 many times over makes it swap.
const cases = {
    'every byte value' : every,
    'bytes that are swapped' : [ ...Array(64).fill(0x80), ...Array(32).fill(0xff), ...every ],
    'escapes in a row' : [ 0, 0x31, 0, 0x39, 0, 0x30, 0, 0x5c, 0x27, 0x5c, 0x5c, 0x0d, 0x0a, 0x27, 0 ],
    'a wasm header' : [ 0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00 ],
    'nothing' : [],
};

for (const [name, bytes] of Object.entries(cases))
    test(`the carried bytes come back whole: ${name}`, () => {
        const expression = bytesExpression(Uint8Array.from(bytes));
        assert.deepEqual([...runInNewContext(expression, {Uint8Array}) ], bytes);
    });
