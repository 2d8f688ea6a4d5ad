// The bytes a page script carries its wasm in: the expression gives back every byte as it went in,
// the escaped ones and NULs before digits too, both where the engine decodes base64 itself and
// where the script copies the text over a character at a time. Run under node, no browser.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {runInNewContext} from 'node:vm';

import {bytesExpression} from '../../runtime/web/wasm-bytes.mjs';

const cases = {
    'every byte value' : Array.from({length : 256}, (_, byte) => byte),
    // Each beside what could change its meaning: a NUL before a digit (written "\0", "\01" would
    // be an octal escape), a backslash before a quote, CR LF.
    'escapes in a row' : [ 0, 0x31, 0, 0x39, 0, 0x30, 0, 0x5c, 0x27, 0x5c, 0x5c, 0x0d, 0x0a, 0x27, 0 ],
    'a wasm header' : [ 0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00 ],
    'one byte' : [ 0xff ],
    'nothing' : [],
};

// An engine's own base64 decoder, written here from the definition, not from the script's.
const alphabet = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/';
function fromBase64(text) {
    const bits = [...text.replace(/=+$/, '')].map(c => alphabet.indexOf(c).toString(2).padStart(6, '0')).join('');
    return Uint8Array.from(bits.match(/.{8}/g) ?? [], octet => parseInt(octet, 2));
}
class NativeBase64 extends Uint8Array {
    static fromBase64(text) { return fromBase64(text); }
}
class NoBase64 extends Uint8Array {
    static fromBase64 = undefined;
}

for (const [name, bytes] of Object.entries(cases))
    test(`the carried bytes come back whole: ${name}`, () => {
        const expression = bytesExpression(Uint8Array.from(bytes));
        assert.deepEqual([...runInNewContext(expression, {btoa, Uint8Array : NoBase64}) ], bytes,
                         'copied a character at a time');
        assert.deepEqual([...runInNewContext(expression, {btoa, Uint8Array : NativeBase64}) ], bytes,
                         'decoded as base64');
    });
