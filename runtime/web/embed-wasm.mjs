// Writes a program's page script: the module's wasm as bytes handed to the module itself
// (Module.wasmBinary), then the module's script. The module so instantiates from bytes it already
// holds and fetches nothing: a page opens from file://, and a strict policy (default-src 'none') has
// nothing to refuse. Usage: node embed-wasm.mjs MODULE.js MODULE.wasm OUT.js NODE_MODULES
// (NODE_MODULES: the folder that holds the terser library).
//
// The module's script is minified first, its own names shortened too, but for those the page's
// other scripts (arrays.js), its checks and benchmarks call by name.
//
// The bytes are one string literal, a character per byte (U+0000 to U+00FF, so the file is UTF-8
// text), with only the backslash, the quote, line ends and NUL escaped. Compressed by the host, that
// costs about 7 % more than the wasm itself, where base64 costs about a third more.
import {readFileSync, writeFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import {join} from 'node:path';

const [script, wasm, out, nodeModules] = process.argv.slice(2);
const source = readFileSync(script, 'utf8');
if (!source.includes('wasmBinary'))
    throw new Error(`${script} does not take its wasm from Module.wasmBinary`);
const {minify} = createRequire(join(nodeModules, 'terser', 'package.json'))('terser');
const reserved = ['Module', 'rtPage', 'HEAP8', 'UTF8ToString', '_free', '_malloc', '_rt_arrays_view',
                  '_rt_arrays_record', '_rt_list_key', '_rt_single_line'];
const minified = await minify(
    source, {ecma : 2017, toplevel : true, compress : {passes : 2, top_retain : reserved}, mangle : {reserved}});
const module = minified.code;
const bytes = readFileSync(wasm);
let text = '';
for (let i = 0; i < bytes.length; ++i) {
    const byte = bytes[i];
    if (byte === 0x5c)
        text += '\\\\';
    else if (byte === 0x27)
        text += "\\'";
    else if (byte === 0x0a)
        text += '\\n';
    else if (byte === 0x0d)
        text += '\\r';
    else if (byte === 0)
        text += bytes[i + 1] >= 0x30 && bytes[i + 1] <= 0x39 ? '\\x00' : '\\0'; // "\01" would be octal
    else
        text += String.fromCharCode(byte);
}
writeFileSync(out, '// The program\'s WebAssembly, as bytes the module instantiates without a fetch.\n' +
                       'var Module = {wasmBinary: (function (text) {\n' +
                       '  var bytes = new Uint8Array(text.length);\n' +
                       '  for (var i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);\n' +
                       '  return bytes;\n' +
                       `})('${text}')};\n` + module,
               'utf8');
