// A wasm's bytes as a JavaScript expression worth a Uint8Array of them, for a page script that
// carries its wasm (no fetch, so a page opens from file:// under a strict policy).
//
// The bytes are one string literal, a character per byte (U+0000 to U+00FF, so the file is UTF-8
// text), with only the backslash, the quote, line ends and NUL escaped, and the bytes the wasm holds
// most often given the characters that cost one byte in the file. Compressed by the host, that costs
// about 2 % more than the wasm itself, where base64 costs about a third more.
export function bytesExpression(bytes) {
    // A character costs one byte in the file when it is ASCII and needs no escape, two otherwise. The
    // bytes the wasm holds most often among those that would cost two swap places with the rarest that
    // cost one; the page swaps them back. A swap only relabels bytes, so compression finds the same
    // repeats, in fewer bytes.
    const escaped = [0x5c, 0x27, 0x0a, 0x0d, 0];
    const costsTwo = code => code >= 0x80 || escaped.includes(code);
    const count = new Array(256).fill(0);
    for (const byte of bytes)
        ++count[byte];
    const charOf = [...Array(256).keys()];
    const swaps = [];
    for (;;) {
        let often = -1, rare = -1;
        for (let byte = 0; byte < 256; ++byte) {
            if (costsTwo(charOf[byte]) && (often < 0 || count[byte] > count[often]))
                often = byte;
            if (!costsTwo(charOf[byte]) && (rare < 0 || count[byte] < count[rare]))
                rare = byte;
        }
        if (count[often] <= count[rare] + 2) // the pair itself costs about two characters
            break;
        [charOf[often], charOf[rare]] = [charOf[rare], charOf[often]];
        swaps.push(often, rare);
    }

    // A JavaScript string literal's body holding these character codes.
    const literal = codes => {
        let text = '';
        for (let i = 0; i < codes.length; ++i) {
            const code = codes[i];
            if (code === 0x5c)
                text += '\\\\';
            else if (code === 0x27)
                text += "\\'";
            else if (code === 0x0a)
                text += '\\n';
            else if (code === 0x0d)
                text += '\\r';
            else if (code === 0)
                text += codes[i + 1] >= 0x30 && codes[i + 1] <= 0x39 ? '\\x00' : '\\0'; // "\01" would be octal
            else
                text += String.fromCharCode(code);
        }
        return text;
    };
    return '(function (text, swaps) {\n' +
           '  var byteOf = [];\n' +
           '  for (var c = 0; c < 256; c++) byteOf[c] = c;\n' +
           '  for (var k = 0; k < swaps.length; k += 2) {\n' +
           '    byteOf[swaps.charCodeAt(k)] = swaps.charCodeAt(k + 1);\n' +
           '    byteOf[swaps.charCodeAt(k + 1)] = swaps.charCodeAt(k);\n' +
           '  }\n' +
           '  var bytes = new Uint8Array(text.length);\n' +
           '  for (var i = 0; i < text.length; i++) bytes[i] = byteOf[text.charCodeAt(i)];\n' +
           '  return bytes;\n' +
           `})('${literal(Array.from(bytes, byte => charOf[byte]))}', '${literal(swaps)}')`;
}
