// Writes a page script minified (comments and blanks gone, local names shortened; its global names
// stay, as the page's other scripts call them). Usage: node minify-js.mjs [--compile-all] IN.js OUT.js NODE_MODULES
// [NAME WASM] (NODE_MODULES: the folder that holds the terser library). With NAME and WASM, the
// script's one use of the free name NAME becomes the wasm's bytes (as wasm-bytes.mjs writes them),
// once every import the wasm asks of its page is one the script gives. With --compile-all first, the
// script opens with the compile hint (compile-hint.mjs).
import {readFileSync, writeFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import {join} from 'node:path';

import {compileAllHint} from './compile-hint.mjs';
import {bytesExpression} from './wasm-bytes.mjs';

const args = process.argv.slice(2);
const compileAll = args[0] === '--compile-all' && args.shift();
const [input, out, nodeModules, name, wasm] = args;
const {minify} = createRequire(join(nodeModules, 'terser', 'package.json'))('terser');
let {code} = await minify(readFileSync(input, 'utf8'), {ecma : 2017, compress : {passes : 2}, mangle : true});
if (name) {
    const uses = code.split(new RegExp(`\\b${name}\\b`));
    if (uses.length !== 2)
        throw new Error(`${input} names ${name} ${uses.length - 1} times, not once`);
    const bytes = readFileSync(wasm);
    // What the wasm needs from the page must be what the script gives (by property name), so a
    // missing symbol fails here, not in a browser. The compiler's own imports are given generically.
    for (const {module, name : wanted} of WebAssembly.Module.imports(new WebAssembly.Module(bytes)))
        if (module === 'env' && !wanted.startsWith('emscripten_') && !new RegExp(`\\b${wanted}:`).test(code))
            throw new Error(`${wasm} imports env.${wanted}, which ${input} does not give`);
    code = uses[0] + bytesExpression(bytes) + uses[1];
}
writeFileSync(out, (compileAll ? compileAllHint : '') + code + '\n', 'utf8');
