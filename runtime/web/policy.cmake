# The policy every page of the site carries in its own <meta http-equiv="Content-Security-Policy">,
# so it holds on a host that sends none: the page's own files only, and WebAssembly compiled from
# the bytes its script holds. Nothing inline, nothing from elsewhere, no fetch at all.
set(POLICY "default-src 'none'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; img-src 'self'; base-uri 'none'; form-action 'none'")
