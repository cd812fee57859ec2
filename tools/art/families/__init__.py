"""The picture families; each module draws one group of content/art/ with build(cat)."""
