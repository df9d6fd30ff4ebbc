<tr><td>%_variable_name%.%_field_name%</td>
<% for (int j = 0; j < %_field_occurs_size%; j++) { %>
<td><%= text(result.pick("%_variable_name%.%_field_name%[" + j + "]")) %></td>
<% } %>
</tr>
