// Writes a page script minified (comments and blanks gone, local names shortened; its global names
// stay, as the page's other scripts call them). Usage: node minify-js.mjs IN.js OUT.js NODE_MODULES
// (NODE_MODULES: the folder that holds the terser library).
import {readFileSync, writeFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import {join} from 'node:path';

const [input, out, nodeModules] = process.argv.slice(2);
const {minify} = createRequire(join(nodeModules, 'terser', 'package.json'))('terser');
const minified = await minify(readFileSync(input, 'utf8'), {ecma : 2017, compress : {passes : 2}, mangle : true});
writeFileSync(out, minified.code + '\n', 'utf8');
