// A wasm's bytes as a JavaScript expression worth a Uint8Array of them, for a page script that
// carries its wasm (no fetch, so a page opens from file:// under a strict policy).
//
// The bytes are one string literal, a character per byte (U+0000 to U+00FF, so the file is UTF-8
// text), with only the backslash, the quote and line ends escaped (a NUL, a wasm's commonest byte,
// stands as itself, as a string literal may hold it): compressed by the host, about 3 % more than the
// wasm itself, where base64 costs about a third more. Such a text is what btoa encodes, so an engine
// that decodes base64 natively (Uint8Array.fromBase64) turns it into the bytes in two native passes
// as the page starts. Any other copies it over a character at a time, which costs the page's thread
// several times as long: a loop that long runs slowly until the engine has compiled it, whatever it
// does to each byte, so the text holds the bytes as they are.
export function bytesExpression(bytes) {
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
        else
            text += String.fromCharCode(byte);
    }
    return '(function (text) {\n' +
           '  if (Uint8Array.fromBase64) return Uint8Array.fromBase64(btoa(text));\n' +
           '  var bytes = new Uint8Array(text.length);\n' +
           '  for (var i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);\n' +
           '  return bytes;\n' +
           `})('${text}')`;
}
