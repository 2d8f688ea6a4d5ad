// Reading a page as assistive technology and a reader's eye do: the browser's own accessibility
// tree (through the DevTools protocol) and the contrast of every text against what lies behind it.

// The accessibility node of each element id (or CSS selector): role, name and the properties that
// matter here.
export async function axNodes(page, ids) {
    const session = await page.context().newCDPSession(page);
    await session.send('DOM.enable');
    await session.send('Accessibility.enable');
    const {root} = await session.send('DOM.getDocument', {depth : -1});
    const out = {};
    for (const id of ids) {
        const {nodeId} = await session.send(
            'DOM.querySelector', {nodeId : root.nodeId, selector : /^[\w-]+$/.test(id) ? `#${id}` : id});
        if (!nodeId)
            continue;
        const {nodes} =
            await session.send('Accessibility.getPartialAXTree', {nodeId, fetchRelatives : false});
        const node = nodes.find(n => !n.ignored) ?? nodes[0];
        const properties = Object.fromEntries((node.properties ?? []).map(p => [p.name, p.value?.value]));
        out[id] =
            {role : node.role?.value, name : node.name?.value ?? '', ignored : node.ignored, properties};
    }
    await session.detach();
    return out;
}

// Every element of the window, its open dialogs and its notices that shows text of its own, with
// the contrast ratio of that text against its effective background (WCAG 2 relative luminance).
export function contrasts(page) {
    return page.evaluate(() => {
        const parse = colour => {
            const m = colour.match(/rgba?\(([\d.]+)[, ]+([\d.]+)[, ]+([\d.]+)(?:[,/ ]+([\d.]+))?\)/);
            return m ? [ +m[1], +m[2], +m[3], m[4] === undefined ? 1 : +m[4] ] : [ 0, 0, 0, 0 ];
        };
        const over = (top, bottom) =>
            top.slice(0, 3).map((c, i) => c * top[3] + bottom[i] * (1 - top[3])).concat(1);
        const background = element => {
            const layers = [];
            for (let e = element; e; e = e.parentElement) {
                const c = parse(getComputedStyle(e).backgroundColor);
                if (c[3] > 0)
                    layers.push(c);
                if (c[3] >= 1)
                    break;
            }
            let colour = [ 255, 255, 255, 1 ]; // the canvas behind everything
            for (const layer of layers.reverse())
                colour = over(layer, colour);
            return colour;
        };
        const luminance = ([ r, g, b ]) => {
            const lin = c => (c /= 255) <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
            return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
        };
        const ratio = (a, b) => {
            const [hi, lo] = [ luminance(a), luminance(b) ].sort((x, y) => y - x);
            return (hi + 0.05) / (lo + 0.05);
        };
        const out = [];
        const root = document.body;
        const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
        const seen = new Set();
        for (let text = walker.nextNode(); text; text = walker.nextNode()) {
            const element = text.parentElement;
            if (!text.textContent.trim() || seen.has(element) || element.closest('script,style,title'))
                continue;
            const box = element.getBoundingClientRect();
            const style = getComputedStyle(element);
            if (!box.width || !box.height || style.visibility === 'hidden' || !element.checkVisibility?.())
                continue;
            seen.add(element);
            const back = background(element);
            const fore = over(parse(style.color), back);
            out.push({
                element : element.id || element.closest('[id]')?.id || element.tagName,
                text : text.textContent.trim().slice(0, 30),
                ratio : ratio(fore, back),
                colour : style.color,
                background : `rgb(${back.slice(0, 3).map(Math.round)})`
            });
        }
        // Text boxes show their value, which has no text node.
        for (const input of document.querySelectorAll('input')) {
            if (!input.checkVisibility?.() || !input.getBoundingClientRect().width)
                continue;
            const back = background(input);
            out.push({
                element : input.id || 'input',
                text : '(its text)',
                ratio : ratio(over(parse(getComputedStyle(input).color), back), back),
                colour : getComputedStyle(input).color,
                background : `rgb(${back.slice(0, 3).map(Math.round)})`
            });
        }
        return out;
    });
}
