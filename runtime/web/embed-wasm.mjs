// Writes a program's page script: the module's wasm as bytes handed to the module itself
// (Module.wasmBinary), then the module's script. The module so instantiates from bytes it already
// holds and fetches nothing: a page opens from file://, and a strict policy (default-src 'none') has
// nothing to refuse. Usage: node embed-wasm.mjs MODULE.js MODULE.wasm OUT.js
import {readFileSync, writeFileSync} from 'node:fs';

const [script, wasm, out] = process.argv.slice(2);
const module = readFileSync(script, 'utf8');
if (!module.includes('wasmBinary'))
    throw new Error(`${script} does not take its wasm from Module.wasmBinary`);
const bytes = readFileSync(wasm).toString('base64');
writeFileSync(out, '// The program\'s WebAssembly, as bytes the module instantiates without a fetch.\n' +
                       'var Module = {wasmBinary: (function (text) {\n' +
                       '  var raw = atob(text), bytes = new Uint8Array(raw.length);\n' +
                       '  for (var i = 0; i < raw.length; i++) bytes[i] = raw.charCodeAt(i);\n' +
                       '  return bytes;\n' +
                       `})('${bytes}')};\n` + module);
