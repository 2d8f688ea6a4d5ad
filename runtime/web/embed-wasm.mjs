// Writes a program's page script: the module's wasm as bytes handed to the module itself
// (Module.wasmBinary), then the module's script. The module so instantiates from bytes it already
// holds and fetches nothing: a page opens from file://, and a strict policy (default-src 'none') has
// nothing to refuse. Usage: node embed-wasm.mjs MODULE.js MODULE.wasm OUT.js NODE_MODULES
// (NODE_MODULES: the folder that holds the terser library).
//
// The module's script is minified first, its own names shortened too, but for those the page's
// other scripts (arrays.js), its checks and benchmarks call by name.
//
// The bytes travel as wasm-bytes.mjs writes them; the first line is the compile hint
// (compile-hint.mjs), as the program is loaded once the page is painted.
import {readFileSync, writeFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import {join} from 'node:path';

import {compileAllHint} from './compile-hint.mjs';
import {bytesExpression} from './wasm-bytes.mjs';

const [script, wasm, out, nodeModules] = process.argv.slice(2);
const source = readFileSync(script, 'utf8');
if (!source.includes('wasmBinary'))
    throw new Error(`${script} does not take its wasm from Module.wasmBinary`);
const {minify} = createRequire(join(nodeModules, 'terser', 'package.json'))('terser');
const reserved = ['Module', 'rtPage', 'HEAP8', 'UTF8ToString', '_free', '_malloc', '_rt_arrays_link', '_rt_array_cell',
                  '_rt_arrays_record', '_rt_list_key', '_rt_single_line'];
const minified = await minify(
    source, {ecma : 2017, toplevel : true, compress : {passes : 2, top_retain : reserved}, mangle : {reserved}});
const module = minified.code;
const bytes = readFileSync(wasm);

writeFileSync(out, compileAllHint + '// The program\'s WebAssembly, as bytes the module instantiates without a fetch.\n' +
                       `var Module = {wasmBinary: ${bytesExpression(bytes)}};\n` + module,
               'utf8');
